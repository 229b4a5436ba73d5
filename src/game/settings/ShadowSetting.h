#pragma once

#include "game/settings/SettingGroup.h"

// The sun's shadows: none at Low; near and coarse at Middle; far and fine at High.
class ShadowSetting : public SettingGroup<ShadowSetting> {
public:
    ShadowSetting() { settingGroupType = SettingGroupType::Shadow; }
    void Apply() override;
};
