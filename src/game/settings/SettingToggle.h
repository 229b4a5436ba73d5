#pragma once

#include "game/settings/SettingType.h"
#include "scene/Ref.h"

class Toggle;

// One toggle of a settings row and the level it selects.
struct SettingToggle {
    SettingType settingType = SettingType::Low;
    Ref<Toggle> toggle;
};
