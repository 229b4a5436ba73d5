/*
 * Looks the group up in the default settings, built once on the first call and kept.
 */
#include "game/settings/FirstRunSettingLevel.h"

#include "game/save/SaveDataManager.h"

SettingType FirstRunSettingLevel(SettingGroupType group) {
    static const auto levels = SaveDataManager::DefaultData().Setting;
    const auto it = levels.find(group);
    return it == levels.end() ? SettingType::Low : it->second;
}
