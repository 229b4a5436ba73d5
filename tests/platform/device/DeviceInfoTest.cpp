/*
 * Checks how a locale code becomes a language, which environment variable supplies the code, and
 * how overrides for language and platform take effect. One table tests the mapping directly; the
 * environment tests set four variables and ask for the language, so they cover the choice of
 * variable and the mapping together. Environment and overrides outlive a single test, so whatever
 * a test changes has to be put back.
 */
#include "device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "support/LogCapture.h"

namespace {

using enum SystemLanguage;

TEST(DeviceInfo, LocaleCodesMapOntoLanguages) {
    // For Chinese the script or region decides: CN, SG and Hans give simplified, TW, HK, MO and
    // Hant traditional, and a bare zh stays plain Chinese. A script beats a region, so zh-Hans-HK
    // is simplified although zh_HK is traditional. Letter case, an encoding after the dot and a
    // modifier after @ make no difference, and "english" must not match by its first two letters.
    const std::vector<std::pair<std::string, SystemLanguage>> table = {
        {"en_US.UTF-8", English},
        {"en", English},
        {"ja_JP.UTF-8", Japanese},
        {"ko_KR.EUC-KR", Korean},
        {"zh_CN.UTF-8", ChineseSimplified},
        {"zh_SG", ChineseSimplified},
        {"zh-Hans", ChineseSimplified},
        {"zh-Hans-HK", ChineseSimplified},
        {"zh_TW.UTF-8", ChineseTraditional},
        {"zh_HK", ChineseTraditional},
        {"zh-Hant", ChineseTraditional},
        {"zh_MO", ChineseTraditional},
        {"zh", Chinese},
        {"zh.UTF-8", Chinese},
        {"fr_FR", French},
        {"fr_CA.UTF-8", French},
        {"de_DE@euro", German},
        {"de-AT", German},
        {"it_IT", Italian},
        {"nl_BE", Dutch},
        {"ru_RU.KOI8-R", Russian},
        {"es_ES", Spanish},
        {"es_419", Spanish},
        {"pt_BR.UTF-8", Portuguese},
        {"pt_PT", Portuguese},
        {"id_ID", Indonesian},
        {"in", Indonesian},
        {"vi_VN", Vietnamese},
        {"th_TH.TIS-620", Thai},
        {"tr_TR", Turkish},
        {"af_ZA", Afrikaans},
        {"PL_pl", Polish},
        {"nb_NO", Norwegian},
        {"sr_RS@latin", SerboCroatian},
        {"uk_UA", Ukrainian},
        {"he_IL", Hebrew},
        {"ar_EG", Arabic},
        {"sv_SE", Swedish},
        {"xx_YY", Unknown},
        {"", Unknown},
        {"english", Unknown},
    };
    for (const auto& [code, language] : table)
        EXPECT_EQ(DeviceInfo::LanguageFromCode(code), language) << code;
}

class DeviceLanguageFromEnvironment : public testing::Test {
protected:
    // Values given to Use and values in saved follow this order, index by index.
    static constexpr std::array<const char*, 4> kNames = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            // The text is copied because a later setenv may invalidate the pointer getenv
            // returned; nullopt marks a variable that was not set at all.
            saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        // With everything unset first, a variable that was absent before the test is absent again,
        // and the loop need only restore those that had a value.
        Use({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved[i]) setenv(kNames[i], saved[i]->c_str(), 1);
        }
        DeviceInfo::SetLanguageOverride("");
    }

    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullopt unsets.
    static void Use(const std::array<std::optional<std::string>, 4>& values) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (values[i])
                setenv(kNames[i], values[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    std::array<std::optional<std::string>, 4> saved;
};

TEST_F(DeviceLanguageFromEnvironment, FirstMeaningfulVariableWins) {
    const std::nullopt_t none = std::nullopt;
    struct Case {
        std::array<std::optional<std::string>, 4> values;
        SystemLanguage language;
    };
    // The first variable that names a language wins. In the second row LANGUAGE is a list split at
    // colons: C is skipped and it_IT gives Italian before LANG counts. In the fourth row LC_ALL is
    // C, which names no language, so LC_MESSAGES gives Korean.
    const std::vector<Case> cases = {
        {{"fr:de", "ja_JP.UTF-8", "ko_KR", "de_DE"}, French},
        {{":C:it_IT.UTF-8", none, none, "de_DE"}, Italian},
        {{"", "ja_JP.UTF-8", "ko_KR", "de_DE"}, Japanese},
        {{none, "C", "ko_KR.UTF-8", "de_DE"}, Korean},
        {{none, "POSIX", "", "zh_TW.UTF-8"}, ChineseTraditional},
        {{none, none, "C.UTF-8", "pt_BR.UTF-8"}, Portuguese},
        {{none, none, none, "C.UTF-8"}, Unknown},
        {{none, none, none, none}, Unknown},
    };
    for (const Case& test : cases) {
        Use(test.values);
        EXPECT_EQ(DeviceInfo::Language(), test.language)
            << test.values[0].value_or("-") << " " << test.values[1].value_or("-") << " "
            << test.values[2].value_or("-") << " " << test.values[3].value_or("-");
    }
    // LocaleCode hands back the variable's text with its encoding, not just the language part.
    Use({std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8"});
    EXPECT_EQ(DeviceInfo::LocaleCode(), "de_DE.UTF-8");
}

TEST_F(DeviceLanguageFromEnvironment, OverrideComesFirstUntilCleared) {
    Use({std::nullopt, std::nullopt, std::nullopt, "ja_JP.UTF-8"});
    DeviceInfo::SetLanguageOverride("zh-Hant");
    EXPECT_EQ(DeviceInfo::Language(), ChineseTraditional);
    DeviceInfo::SetLanguageOverride("de");
    EXPECT_EQ(DeviceInfo::Language(), German);
    {
        LogCapture log;
        // An unrecognised override does not fall back to the environment: the result is Unknown,
        // not Japanese, and setting and reading it log one line between them.
        DeviceInfo::SetLanguageOverride("klingon");
        EXPECT_EQ(DeviceInfo::Language(), Unknown);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    DeviceInfo::SetLanguageOverride("");
    EXPECT_EQ(DeviceInfo::Language(), Japanese);
}

TEST(DeviceInfo, PlatformIsDesktopUnlessOverridden) {
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::Desktop);
    DeviceInfo::SetPlatformOverride(DevicePlatform::IPhone);
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::IPhone);
    DeviceInfo::SetPlatformOverride(DevicePlatform::Android);
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::Android);
    // Without this the override would carry over into tests that run later in the same process.
    DeviceInfo::SetPlatformOverride(std::nullopt);
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::Desktop);
}

}  // namespace
