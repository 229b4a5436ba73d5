/*
 * Reads a group's level straight from the save data, without needing a settings manager.
 */
#include "game/settings/StoredSettingLevel.h"
#include "game/save/SaveDataManager.h"

SettingType StoredSettingLevel(SettingGroupType group) {
    auto& settings = SaveDataManager::GetSaveData().Setting;
    return settings.try_emplace(group, SettingType::Low).first->second;
}
