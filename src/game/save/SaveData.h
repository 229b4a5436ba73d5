/*
 * Plain values compared field by field; both maps start empty until defaults or a stored record
 * fill them.
 */
#pragma once

#include <map>

#include "game/items/ItemType.h"
#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

// The player's progress, stored whole.
struct SaveData {
    std::map<SettingGroupType, SettingType> Setting;
    std::map<ItemType, int> ItemLevel;
    int CleardMission = 0;
    int Coin = 0;

    bool operator==(const SaveData&) const = default;
};
