#pragma once

#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

// The level a first run stores for a group (Low for a group the record lacks). The groups start
// from it until the settings manager hands them the levels the player stored; reading the store is
// its work, so a scene without it never touches the player's files.
SettingType FirstRunSettingLevel(SettingGroupType group);
