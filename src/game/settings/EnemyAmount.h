#pragma once

#include "game/settings/SettingGroup.h"

// How many enemies the spawner keeps around Dizor.
class EnemyAmount : public SettingGroup<EnemyAmount> {
public:
    int MaxEnemyAmount = 20;

    EnemyAmount() { settingGroupType = SettingGroupType::EnemyAmount; }
    void Apply() override;
};
