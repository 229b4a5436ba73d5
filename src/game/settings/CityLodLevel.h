#pragma once

#include "game/settings/SettingGroup.h"

// The city's detail: Low drops the near detail and pulls the far stand-ins in, High gives it all.
class CityLodLevel : public SettingGroup<CityLodLevel> {
public:
    CityLodLevel() { settingGroupType = SettingGroupType::CityLodLevel; }
    void Apply() override;
};
