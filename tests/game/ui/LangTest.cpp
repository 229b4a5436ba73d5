#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "device/DeviceInfo.h"
#include "game/ui/Lang.h"
#include "game/ui/MultiLangReader.h"
#include "scene/Log.h"
#include "scene/Resources.h"

namespace {
using DL = DeviceLanguage;

const char* const kAsset = "TextData/MultiLang";

MultiLangReader::Table Read(const std::string& text) {
    return MultiLangReader::Read(text, Lang::TransTable());
}

// The device language and the asset as a fresh start of the game would find them.
class Translations : public ::testing::Test {
protected:
    void TearDown() override {
        Resources::RemoveText(kAsset);
        DeviceInfo::SetLanguageOverride("");
        Lang::Reload();
    }
    void Start(const std::string& languageCode, const std::string* asset) {
        DeviceInfo::SetLanguageOverride(languageCode);
        if (asset)
            Resources::AddText(kAsset, *asset);
        else
            Resources::RemoveText(kAsset);
        Lang::Reload();
    }
};

const std::string kSmall =
    "origin\ten\tde-de\tja\tfr\n"
    "Speed\tSpeed\tGeschwindigkeit\tスピード\tVitesse\n"
    "Tank\tTank\tPanzer\tタンク\tChar\n"
    "Handgun\tHandgun\tPistole\tハンド\tPistolet\n"
    "Quiet\tQuiet\t\n";
}  // namespace

TEST(MultiLangReading, LineAndCellRules) {
    // Carriage returns vanish wherever they are; CRLF files read like LF files.
    EXPECT_EQ(Read("origin\ten\r\nA\tAy\r\n\r\nB\tB\re\r\n"), Read("origin\ten\nA\tAy\nB\tBe\n"));
    const auto t = Read("\n\norigin\ten\tfr\n\nA\tAy\t\nB\n\n");
    ASSERT_EQ(t.size(), 2u);
    // The key cell is stored under the key column's language too; an empty cell is a text.
    EXPECT_EQ(t.at("A"),
              (MultiLangReader::Translations{{DL::Afrikaans, "A"}, {DL::English, "Ay"}, {DL::French, ""}}));
    // A short line stores only the cells it has.
    EXPECT_EQ(t.at("B"), (MultiLangReader::Translations{{DL::Afrikaans, "B"}}));
    // Extra cells beyond the header are ignored; no final line feed is needed.
    EXPECT_EQ(Read("origin\ten\nA\tAy\textra\tmore").at("A").size(), 2u);
    // A line of tabs only is an entry with an empty key.
    EXPECT_TRUE(Read("origin\ten\n\t\n").contains(""));
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("origin\ten\n").empty());
    // A byte order mark does not hide the first code.
    EXPECT_EQ(Read("\xEF\xBB\xBF"
                   "en\tfr\nA\tAa\n")
                  .at("A")
                  .at(DL::English),
              "A");
}

TEST(MultiLangReading, DuplicatesAndUnknownHeaders) {
    // The later line of a key replaces the earlier one whole.
    const auto keys = Read("origin\ten\tfr\nA\tone\tun\nA\ttwo\n");
    EXPECT_EQ(keys.at("A"), (MultiLangReader::Translations{{DL::Afrikaans, "A"}, {DL::English, "two"}}));
    // The later column of a language wins.
    EXPECT_EQ(Read("origin\ten\ten\nA\tfirst\tsecond\n").at("A").at(DL::English), "second");
    // Unknown and differently-cased codes name Afrikaans; the last such column wins.
    const auto unknown = Read("origin\ten\tpl\tDE-DE\nA\tAy\tpolski\tgroß\n");
    EXPECT_EQ(unknown.at("A").at(DL::Afrikaans), "groß");
    EXPECT_FALSE(unknown.at("A").contains(DL::German));
    EXPECT_EQ(Read("origin\tklingon\ten\nA\tqa\tAy\n").at("A").at(DL::Afrikaans), "qa");
    EXPECT_EQ(Read("origin\ten\nA\tAy\n").at("A").at(DL::Afrikaans), "A");
}

TEST(MultiLangReading, EveryCodeOfTheTable) {
    const std::vector<std::pair<std::string, DL>> codes = {{"origin", DL::Afrikaans},
                                                           {"ja", DL::Japanese},
                                                           {"ko", DL::Korean},
                                                           {"zh-chs", DL::ChineseSimplified},
                                                           {"zh-cht", DL::ChineseTraditional},
                                                           {"en", DL::English},
                                                           {"fr", DL::French},
                                                           {"de-de", DL::German},
                                                           {"it", DL::Italian},
                                                           {"nl", DL::Dutch},
                                                           {"ru", DL::Russian},
                                                           {"es-es", DL::Spanish},
                                                           {"pt-br", DL::Portuguese},
                                                           {"id", DL::Indonesian},
                                                           {"vi", DL::Vietnamese},
                                                           {"th", DL::Thai},
                                                           {"tr", DL::Turkish}};
    EXPECT_EQ(Lang::TransTable().size(), codes.size());
    for (const auto& [code, language] : codes) {
        EXPECT_EQ(Lang::TransTable().at(code), language) << code;
        EXPECT_EQ(Read("x\t" + code + "\nK\tV\n").at("K").at(language), "V") << code;
    }
}

TEST_F(Translations, DeviceLanguageAndFallbacks) {
    const struct {
        const char* device;
        const char* key;
        const char* shown;
    } cases[] = {
        {"de_DE.UTF-8", "Speed", "Geschwindigkeit"},
        {"fr", "Handgun", "Pistolet"},
        {"pl_PL", "Speed", "Speed"},  // no Polish column: English
        {"zh", "Speed", "Speed"},     // Chinese without a script has no column
        {"de", "Never translated", "Never translated"},
        {"de", "Quiet", ""},       // an empty cell is shown as empty
        {"fr", "Quiet", "Quiet"},  // a missing cell falls back to English
        {"af", "Tank", "Tank"},    // the key column
        {"ja", "Tank", "戦車"},    // built in, whatever the asset says
        {"ja", "Speed", "速度"},
        {"ja", "Buy", "Buy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.key);
        Start(c.device, &kSmall);
        EXPECT_EQ(Lang::GetLang(c.key), c.shown);
    }
    Start("de", &kSmall);
    EXPECT_EQ(Lang::currentLang(), DL::German);
    EXPECT_EQ(Lang::GetLang("Tank", DL::French), "Char");
    EXPECT_EQ(Lang::GetLangBase("Tank", DL::Korean), "Tank");
}

TEST_F(Translations, BuiltInJapaneseWithoutAnAssetEntry) {
    Start("ja", &kSmall);
    // Not in the asset: the entry is made with the Japanese text alone.
    EXPECT_EQ(Lang::GetLang("Sniper Rifle"), "スナイパーライフル");
    EXPECT_EQ(Lang::GetLang("Sniper Rifle", DL::English), "Sniper Rifle");
    EXPECT_EQ(Lang::GetLang("Handgun", DL::German), "Pistole");
    EXPECT_EQ(Lang::MultiLang().at("Handgun").at(DL::Japanese), "ハンドガン");
    EXPECT_EQ(Lang::MultiLang().at("Handgun").at(DL::French), "Pistolet");
}

TEST_F(Translations, MissingAssetShowsTheKeys) {
    Log::SetQuiet(true);
    Resources::SetAssetDir("/nonexistent-dizor-assets");
    Start("de", nullptr);
    Resources::SetAssetDir(DIZOR_ASSET_DIR);
    Log::SetQuiet(false);
    EXPECT_EQ(Lang::GetLang("Speed"), "Speed");
    EXPECT_EQ(Lang::GetLang("Tank", DL::Japanese), "戦車");
    EXPECT_EQ(Lang::MultiLang().size(), 20u);
}

// The shipped asset: every language's column, and a real translation in every cell.
TEST_F(Translations, ShippedAssetCoversEveryKeyInEveryLanguage) {
    Start("en", nullptr);
    const auto text = Resources::LoadText(kAsset);
    ASSERT_TRUE(text.has_value());
    std::istringstream lines(*text);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header,
              "origin\tja\tko\tzh-chs\tzh-cht\ten\tfr\tde-de\tit\tnl\tru\tes-es\tpt-br\tid\tvi\tth\ttr");
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 16) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }

    const std::vector<DL> languages = {DL::Japanese,
                                       DL::Korean,
                                       DL::ChineseSimplified,
                                       DL::ChineseTraditional,
                                       DL::French,
                                       DL::German,
                                       DL::Italian,
                                       DL::Dutch,
                                       DL::Russian,
                                       DL::Spanish,
                                       DL::Portuguese,
                                       DL::Indonesian,
                                       DL::Vietnamese,
                                       DL::Thai,
                                       DL::Turkish};
    const auto& table = Lang::MultiLang();
    EXPECT_EQ(static_cast<int>(table.size()), rows);
    std::map<DL, int> sameAsEnglish;
    for (const auto& [key, texts] : table) {
        ASSERT_EQ(texts.size(), 17u) << key;
        for (DL l : languages) {
            EXPECT_FALSE(texts.at(l).empty()) << key;
            if (texts.at(l) == texts.at(DL::English)) ++sameAsEnglish[l];
        }
    }
    // Some words are the same in some languages (a katana is a katana, a gorilla a gorilla in
    // Dutch and German); a copied column is not.
    for (const auto& [l, count] : sameAsEnglish)
        EXPECT_LE(count, rows * 15 / 100) << "language " << static_cast<int>(l);

    const char* looked[] = {"Assault Rifle",
                            "FlameThrower",
                            "GolfClub",
                            "Handgun",
                            "Katana",
                            "Revolver",
                            "Rocket Launcher",
                            "ShotGun",
                            "Sniper Rifle",
                            "Taser",
                            "AirPlane",
                            "Scooter",
                            "Truck",
                            "Tank",
                            "Attack",
                            "Lock on",
                            "Range",
                            "Interval",
                            "Aim size",
                            "Speed",
                            "Upgrade",
                            "Buy",
                            "Health ",
                            "Shop",
                            "Settings",
                            "Resolution",
                            "City detail",
                            "Enemy detail",
                            "Sea",
                            "Shadows",
                            "Sky",
                            "Enemy amount",
                            "Item amount",
                            "Rag doll",
                            "Low",
                            "Middle",
                            "High",
                            "Full",
                            "You died",
                            "Reset",
                            "Reset without ad",
                            "Revive",
                            "Developer",
                            "Reset data",
                            "Tap to start",
                            "Loading..."};
    for (const char* key : looked)
        EXPECT_TRUE(table.contains(key)) << key;
    EXPECT_EQ(Lang::GetLang("Health ", DL::German), "Gesundheit ");
    EXPECT_EQ(Lang::GetLang("Speed", DL::German), "Geschwindigkeit");
}
