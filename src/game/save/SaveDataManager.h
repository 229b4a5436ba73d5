#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/save/SaveData.h"

class KeyValueStore;

// The player's progress for the whole process: loaded from the device's store once per run,
// created with defaults on the first run, and written back whole on every change.
//
// The live record is one object for the whole process: loading, a reset and the end of a run
// change it in place, so a reference taken from GetSaveData (the settings manager keeps the
// record's Setting map as its own) never dangles and never goes stale.
class SaveDataManager {
public:
    // The live record itself, loaded or created first if need be.
    static SaveData& GetSaveData();
    static void SaveCoin(int Coin);
    static void ChangedItemLevel(ItemType itemType, int newLevel);
    static void ChangedSetting(const std::map<SettingGroupType, SettingType>& Settings);
    // Wipes the whole store and starts again from a fresh default record, written at once. Writes
    // are then held back until the next scene starts: a panel closing during the fade that leads
    // to the reload would otherwise write the old coins into the fresh record.
    static void ResetData();

    // A scene that plays with the player's progress starts: the record is loaded or created
    // (the settings manager's creation step does the same through GetSaveData) and writes held
    // back by a reset flow again.
    static void SceneStarted();

    // "Game" followed by the game identifier once initialized; empty before.
    static const std::string& saveKey();
    static bool Initialized();
    // Where a stored entry that could not be read is kept instead of being overwritten; the
    // first such entry, later ones get a number after it.
    static std::string UnreadableKey();
    // False while the last write did not reach the disk (it is tried again with the next one).
    static bool LastSaveStored();
    // False while changes cannot reach the disk: the store could not be opened for writing at
    // start, or the last write failed.
    static bool CanSave();

    // The end of a run: the store is closed and the live record emptied, so that the next call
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
