#pragma once

#include "game/settings/SettingGroup.h"

// The sky behind the city: a plain colour at Low, the sky box at High.
class SkyBoxSetting : public SettingGroup<SkyBoxSetting> {
public:
    SkyBoxSetting() { settingGroupType = SettingGroupType::Sky; }
    void Apply() override;
};
