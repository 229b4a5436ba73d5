#pragma once

#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

// A group's level in the stored progress; a group missing from it reads as Low and is added.
SettingType StoredSettingLevel(SettingGroupType group);
