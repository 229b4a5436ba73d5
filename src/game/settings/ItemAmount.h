#pragma once

#include "game/settings/SettingGroup.h"

// How many arms, and how many vehicles, the item registry keeps in the world.
class ItemAmount : public SettingGroup<ItemAmount> {
public:
    static constexpr int DefaultMaxItemAmount = 10;
    int MaxItemAmount = DefaultMaxItemAmount;

    ItemAmount() { settingGroupType = SettingGroupType::ItemAmount; }
    void Apply() override;
};
