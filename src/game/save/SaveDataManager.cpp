/*
 * Keeps one live record in memory and mirrors it to the key-value store as encoded text. The first
 * access loads the record or creates it from defaults; each change then updates the record and
 * writes all of it at once. State lives in a single function-local object, and a hold flag makes
 * the change methods drop their calls between a reset and the next scene.
 */
#include "game/save/SaveDataManager.h"

#include <memory>

#include "device/KeyValueStore.h"
#include "game/core/Setting.h"
#include "game/save/SaveDataCodec.h"
#include "scene/Log.h"

namespace {
struct State {
    // Made once and never replaced: others hold references into it.
    SaveData saveData;
    std::string saveKey;
    bool Initialized = false;
    // Set by a reset until the next scene starts.
    bool writesHeld = false;
    bool lastSaveStored = true;
    std::unique_ptr<KeyValueStore> store;
};

State& S() {
    static State state;
    return state;
}
}  // namespace

KeyValueStore& SaveDataManager::Store() {
    // Opened on first use, and again on the first use after Shutdown.
    if (!S().store) S().store = std::make_unique<KeyValueStore>();
    return *S().store;
}

SaveData SaveDataManager::DefaultData() {
    SaveData data;
    data.Setting = {
        {SettingGroupType::Resolution, SettingType::High},
        {SettingGroupType::CityLodLevel, SettingType::Low},
        {SettingGroupType::EnemyLodLevel, SettingType::Low},
        {SettingGroupType::Sea, SettingType::Low},
        {SettingGroupType::Shadow, SettingType::Low},
        {SettingGroupType::Sky, SettingType::High},
        {SettingGroupType::EnemyAmount, SettingType::Middle},
        {SettingGroupType::ItemAmount, SettingType::Middle},
        {SettingGroupType::Rag, SettingType::Middle},
    };
    // Relies on the item kinds being numbered from 0 without gaps.
    for (int kind = 0; kind < ItemTypeCount; ++kind)
        data.ItemLevel[static_cast<ItemType>(kind)] = 0;
    return data;
}

void SaveDataManager::Initialize() {
    State& s = S();
    if (s.Initialized) return;
    // The key must be set before Load and Save, which both use it.
    s.saveKey = "Game" + Setting::GameID();
    if (Load()) {
        s.Initialized = true;
        return;
    }
    s.saveData = DefaultData();
    Save();
    s.Initialized = true;
}

bool SaveDataManager::Load() {
    std::optional<SaveData> loaded = LoadObject(S().saveKey);
    if (!loaded) return false;
    // Assigned into the existing object: references to the record and its maps stay valid, but
    // references to single map entries do not.
    S().saveData = std::move(*loaded);
    return true;
}

void SaveDataManager::Save() {
    SaveObject(S().saveKey, S().saveData);
    // The store logs a failure once and keeps the change for its next save.
    S().lastSaveStored = Store().Save();
}

void SaveDataManager::SaveObject(const std::string& prefKey, const SaveData& serializableObject) {
    Store().SetString(prefKey, SaveDataCodec::Encode(serializableObject));
}

std::optional<SaveData> SaveDataManager::LoadObject(const std::string& prefKey) {
    KeyValueStore& store = Store();
    if (!store.HasKey(prefKey)) return std::nullopt;
    const std::string text = store.GetString(prefKey);
    if (auto data = SaveDataCodec::Decode(text)) return data;
    // Starting over must not destroy what the player had: keep the text for recovery, next to
    // whatever an earlier start kept.
    std::string keptAs = prefKey + ".unreadable";
    // Finds the first free name: if ".unreadable" and ".unreadable.2" are taken, the text goes
    // under ".unreadable.3".
    for (int n = 2; store.HasKey(keptAs); ++n)
        keptAs = prefKey + ".unreadable." + std::to_string(n);
    Log::Warning("stored progress under '", prefKey, "' cannot be read (", text.size(),
                 " characters); starting with a new record and keeping the old text under '", keptAs, "'");
    // Only set here; the Save in Initialize, which follows a failed load, writes it out together
    // with the new record.
    store.SetString(keptAs, text);
    return std::nullopt;
}

SaveData& SaveDataManager::GetSaveData() {
    Initialize();
    return S().saveData;
}

void SaveDataManager::SaveCoin(int Coin) {
    // A held change is dropped, not queued, and the live record stays untouched too.
    if (S().writesHeld) return;
    GetSaveData().Coin = Coin;
    Save();
}

void SaveDataManager::ChangedItemLevel(ItemType itemType, int newLevel) {
    if (S().writesHeld) return;
    GetSaveData().ItemLevel[itemType] = newLevel;
    Save();
}

void SaveDataManager::ChangedSetting(const std::map<SettingGroupType, SettingType>& Settings) {
    if (S().writesHeld) return;
    SaveData& data = GetSaveData();
    // The settings manager passes the record's own map.
    if (&Settings != &data.Setting) data.Setting = Settings;
    // Needed even when the map is the record's own, since its contents may have changed in place.
    Save();
}

void SaveDataManager::ResetData() {
    // With the store empty and Initialized cleared, Initialize finds no record and writes the
    // defaults. Save itself ignores the hold, which only the three change methods check.
    Store().DeleteAll();
    S().Initialized = false;
    S().writesHeld = false;
    Initialize();
    S().writesHeld = true;
}

void SaveDataManager::SceneStarted() {
    S().writesHeld = false;
    Initialize();
}

const std::string& SaveDataManager::saveKey() {
    return S().saveKey;
}

bool SaveDataManager::Initialized() {
    return S().Initialized;
}

std::string SaveDataManager::UnreadableKey() {
    // Built from the game identifier rather than saveKey, so it is right before initialization as
    // well.
    return "Game" + Setting::GameID() + ".unreadable";
}

bool SaveDataManager::LastSaveStored() {
    return S().lastSaveStored;
}

bool SaveDataManager::CanSave() {
    // Opens the store if it is not open yet.
    return S().lastSaveStored && Store().IsPersistent();
}

void SaveDataManager::Shutdown() {
    State& s = S();
    // Changes still pending are saved before the store is closed.
    if (s.store) s.store->Save();
    s.store.reset();
    // Emptied in place, so references to the record remain valid.
    s.saveData = SaveData{};
    s.saveKey.clear();
    s.Initialized = false;
    s.writesHeld = false;
    s.lastSaveStored = true;
}
