/*
 * Works out the language and platform the game sees, with overrides taking priority over what the
 * system says. Language() reads the locale variables through LocaleCode and hands the code to
 * LanguageFromCode, which splits it into lower-case subtags and matches the first one; Chinese
 * also looks at the others for the script or region. The overrides are shared by the whole process
 * and guarded by one mutex, and the environment is read again on each call that needs it.
 */
#include "device/DeviceInfo.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "scene/Log.h"

namespace {

using enum SystemLanguage;

// Matched against the first subtag alone, in lower case. Several codes may share a language, such
// as the older "iw" and "in" beside "he" and "id".
constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},     {"ca", Catalan},       {"zh", Chinese},       {"cs", Czech},
    {"da", Danish},        {"nl", Dutch},         {"en", English},       {"et", Estonian},
    {"fo", Faroese},       {"fi", Finnish},       {"fr", French},        {"de", German},
    {"el", Greek},         {"he", Hebrew},        {"iw", Hebrew},        {"hi", Hindi},
    {"hu", Hungarian},     {"is", Icelandic},     {"id", Indonesian},    {"in", Indonesian},
    {"it", Italian},       {"ja", Japanese},      {"ko", Korean},        {"lv", Latvian},
    {"lt", Lithuanian},    {"ms", Malay},         {"nb", Norwegian},     {"nn", Norwegian},
    {"no", Norwegian},     {"fa", Persian},       {"pl", Polish},        {"pt", Portuguese},
    {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
    {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
    {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
    {"uk", Ukrainian},     {"vi", Vietnamese},
};

struct Overrides {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<DevicePlatform> platform;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

// Changes ASCII letters only, so the result does not depend on the C locale, as that of
// std::tolower would.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// "de_DE.UTF-8@euro" -> "de_DE": the codeset and modifier say nothing about the language.
std::string_view WithoutCodeset(std::string_view code) {
    return code.substr(0, code.find_first_of(".@"));
}

bool IsLanguageCode(std::string_view code) {
    const std::string_view bare = WithoutCodeset(code);
    return !bare.empty() && bare != "C" && bare != "POSIX";
}

std::vector<std::string> Subtags(std::string_view code) {
    std::vector<std::string> tags;
    const std::string lower = Lower(WithoutCodeset(code));
    std::size_t start = 0;
    // The `<=` lets an empty text still give one empty tag, so front() is valid for the callers.
    // "zh_TW.UTF-8" gives "zh" and "tw".
    while (start <= lower.size()) {
        const std::size_t end = std::min(lower.find_first_of("_-", start), lower.size());
        tags.push_back(lower.substr(start, end - start));
        start = end + 1;
    }
    return tags;
}

// The script decides where it is given ("zh-Hans-HK" is simplified); else the region.
SystemLanguage ChineseVariant(const std::vector<std::string>& tags) {
    // All tags are searched for a script before any region is looked at, so "zh-Hant-CN" is
    // traditional although its region alone would say simplified.
    for (const std::string& tag : tags) {
        if (tag == "hant") return ChineseTraditional;
        if (tag == "hans") return ChineseSimplified;
    }
    for (const std::string& tag : tags) {
        if (tag == "tw" || tag == "hk" || tag == "mo") return ChineseTraditional;
        if (tag == "cn" || tag == "sg" || tag == "my") return ChineseSimplified;
    }
    return Chinese;
}

// Skips entries that name no language: "C:de_DE" gives "de_DE". The result is empty when none
// does, and LocaleCode then goes on to the next variable.
std::string FirstLanguageEntry(std::string_view list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view entry = list.substr(start, end - start);
        if (IsLanguageCode(entry)) return std::string(entry);
        start = end + 1;
    }
    return {};
}

}  // namespace

std::string DeviceInfo::LocaleCode() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        const std::string code = FirstLanguageEntry(value);
        if (!code.empty()) return code;
    }
    return {};
}

SystemLanguage DeviceInfo::LanguageFromCode(std::string_view code) {
    const std::vector<std::string> tags = Subtags(code);
    // Handled before the table, which holds one language per code and so cannot tell the variants
    // apart.
    if (tags.front() == "zh") return ChineseVariant(tags);
    for (const auto& [known, language] : kLanguageCodes) {
        if (tags.front() == known) return language;
    }
    return Unknown;
}

SystemLanguage DeviceInfo::Language() {
    {
        Overrides& state = State();
        const std::lock_guard lock(state.mutex);
        // An override of Unknown still counts as set, so the locale is not consulted then.
        if (state.language) return *state.language;
    }
    // Read outside the lock, which guards only the overrides.
    const std::string code = LocaleCode();
    return code.empty() ? Unknown : LanguageFromCode(code);
}

void DeviceInfo::SetLanguageOverride(std::string_view code) {
    Overrides& state = State();
    const std::lock_guard lock(state.mutex);
    if (code.empty()) {
        state.language.reset();
        return;
    }
    state.language = LanguageFromCode(code);
    if (*state.language == Unknown)
        Log::Warning("language: \"" + std::string(code) + "\" names no known language; using Unknown");
}

DevicePlatform DeviceInfo::Platform() {
    Overrides& state = State();
    const std::lock_guard lock(state.mutex);
    return state.platform.value_or(DevicePlatform::Desktop);
}

void DeviceInfo::SetPlatformOverride(std::optional<DevicePlatform> platform) {
    Overrides& state = State();
    const std::lock_guard lock(state.mutex);
    state.platform = platform;
}
