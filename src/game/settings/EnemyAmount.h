#pragma once

#include "game/settings/SettingGroup.h"

// How many enemies the spawner keeps around Dizor.
class EnemyAmount : public SettingGroup<EnemyAmount> {
public:
    static constexpr int DefaultMaxEnemyAmount = 20;
    int MaxEnemyAmount = DefaultMaxEnemyAmount;

    EnemyAmount() { settingGroupType = SettingGroupType::EnemyAmount; }
    void Apply() override;
};
