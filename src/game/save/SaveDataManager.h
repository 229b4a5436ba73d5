#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/save/SaveData.h"

class KeyValueStore;

// The player's progress for the whole process: loaded from the device's store once per run,
// created with defaults on the first run, and written back whole on every change.
class SaveDataManager {
public:
    // The live record itself, loaded or created first if need be.
    static SaveData& GetSaveData();
    static void SaveCoin(int Coin);
    static void ChangedItemLevel(ItemType itemType, int newLevel);
    static void ChangedSetting(const std::map<SettingGroupType, SettingType>& Settings);
    // Wipes the whole store and starts again from a fresh default record, written at once.
    static void ResetData();

    // "Game" followed by the game identifier once initialized; empty before.
    static const std::string& saveKey();
    static bool Initialized();
    // Where a stored entry that could not be read is kept instead of being overwritten.
    static std::string UnreadableKey();

    // The end of a run: the store is closed and the live record dropped, so that the next call
    // loads it again the way a new start of the program would.
    static void Shutdown();

    // The record a first run starts with.
    static SaveData DefaultData();

private:
    static void Initialize();
    static bool Load();
    static void Save();
    static void SaveObject(const std::string& prefKey, const SaveData& serializableObject);
    static std::optional<SaveData> LoadObject(const std::string& prefKey);
    static KeyValueStore& Store();
};
