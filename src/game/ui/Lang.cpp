/*
 * Looks up display texts in one state shared by the whole process: the translation table, the map
 * of column codes and the device's language. Get builds that state on first use and the accessors
 * read it through Get. Both GetLang forms end in GetLangBase, which falls back from the wanted
 * language to English and then to the key itself.
 */
#include "game/ui/Lang.h"

#include <memory>
#include <utility>

#include "device/DeviceInfo.h"
#include "scene/Resources.h"

namespace {
struct State {
    MultiLangReader::Table MultiLang;
    MultiLangReader::CodeTable TransTable;
    DeviceLanguage currentLang = DeviceLanguage::English;
};

const std::pair<const char*, const char*> kBuiltInJapanese[] = {
    {"Assault Rifle", "アサルトライフル"},
    {"FlameThrower", "火炎放射器"},
    {"GolfClub", "ゴルフクラブ"},
    {"Handgun", "ハンドガン"},
    {"Katana", "刀"},
    {"Revolver", "リボルバー"},
    {"ShotGun", "ショットガン"},
    {"Sniper Rifle", "スナイパーライフル"},
    {"Rocket Launcher", "ロケットランチャー"},
    {"Taser", "電気ショッカー"},
    {"AirPlane", "飛行機"},
    {"Scooter", "スクーター"},
    {"Truck", "トラック"},
    {"Tank", "戦車"},
    {"Speed", "速度"},
    {"Attack", "攻撃力"},
    {"Lock on", "ロックオン"},
    {"Range", "射程"},
    {"Aim size", "照準サイズ"},
    {"Interval", "間隔"},
};

std::unique_ptr<State> Make() {
    auto s = std::make_unique<State>();
    s->currentLang = DeviceInfo::Language();
    // The codes must match the asset's header cells exactly, case included. "origin" shares
    // Afrikaans with the header cells that are not listed here.
    s->TransTable = {
        {"origin", DeviceLanguage::Afrikaans},
        {"ja", DeviceLanguage::Japanese},
        {"ko", DeviceLanguage::Korean},
        {"zh-chs", DeviceLanguage::ChineseSimplified},
        {"zh-cht", DeviceLanguage::ChineseTraditional},
        {"en", DeviceLanguage::English},
        {"fr", DeviceLanguage::French},
        {"de-de", DeviceLanguage::German},
        {"it", DeviceLanguage::Italian},
        {"nl", DeviceLanguage::Dutch},
        {"ru", DeviceLanguage::Russian},
        {"es-es", DeviceLanguage::Spanish},
        {"pt-br", DeviceLanguage::Portuguese},
        {"id", DeviceLanguage::Indonesian},
        {"vi", DeviceLanguage::Vietnamese},
        {"th", DeviceLanguage::Thai},
        {"tr", DeviceLanguage::Turkish},
    };
    // A missing asset has already been logged by Resources; the game then shows its English keys.
    if (const auto text = Resources::LoadText("TextData/MultiLang"))
        s->MultiLang = MultiLangReader::Read(*text, s->TransTable);
    // Runs after the read so that these texts win over the asset's Japanese. A key the asset lacks
    // gets an entry with Japanese alone, and other languages then fall through to the key.
    for (const auto& [key, japanese] : kBuiltInJapanese)
        s->MultiLang[key][DeviceLanguage::Japanese] = japanese;
    return s;
}

// A static inside a function is made on the first call, whatever the order in which other statics
// are built. It holds null until Get or Reload fills it.
std::unique_ptr<State>& Current() {
    static std::unique_ptr<State> state;
    return state;
}

const State& Get() {
    if (!Current()) Current() = Make();
    return *Current();
}
}  // namespace

const MultiLangReader::Table& Lang::MultiLang() {
    return Get().MultiLang;
}

const MultiLangReader::CodeTable& Lang::TransTable() {
    return Get().TransTable;
}

DeviceLanguage Lang::currentLang() {
    return Get().currentLang;
}

std::string Lang::GetLang(std::string_view text) {
    return GetLangBase(text, currentLang());
}

std::string Lang::GetLang(std::string_view text, DeviceLanguage l) {
    return GetLangBase(text, l);
}

// For German, a row with an empty "de-de" cell gives an empty text, a row that ends before that
// column gives its English cell, and an unknown key comes back unchanged.
std::string Lang::GetLangBase(std::string_view text, DeviceLanguage l) {
    const auto& table = MultiLang();
    const auto entry = table.find(text);
    if (entry == table.end()) return std::string(text);
    if (const auto it = entry->second.find(l); it != entry->second.end()) return it->second;
    if (const auto it = entry->second.find(DeviceLanguage::English); it != entry->second.end())
        return it->second;
    return std::string(text);
}

// The new state is complete before it replaces the old one, which is then destroyed, so references
// obtained earlier from MultiLang or TransTable must not be used after this.
void Lang::Reload() {
    Current() = Make();
}
