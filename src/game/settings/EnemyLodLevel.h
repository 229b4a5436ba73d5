#pragma once

#include "game/settings/SettingGroup.h"

// The level of detail of the enemies' models: 0 the most detailed.
class EnemyLodLevel : public SettingGroup<EnemyLodLevel> {
public:
    int level = 1;

    EnemyLodLevel() { settingGroupType = SettingGroupType::EnemyLodLevel; }
    // Every shared animation and every registered enemy takes the new level at once.
    void Apply() override;
};
