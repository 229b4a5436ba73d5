#pragma once

#include "game/settings/SettingGroup.h"

// The sea: a flat, simple one at Low, the detailed one at High.
class SeaSetting : public SettingGroup<SeaSetting> {
public:
    SeaSetting() { settingGroupType = SettingGroupType::Sea; }
    void Apply() override;
};
