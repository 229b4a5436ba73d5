#pragma once

#include <map>
#include <memory>

#include "game/core/SingletonComponent.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"

class Texture2D;

// The item catalogue: one base record per kind and the rule that levels it, plus each kind's icon
// and template as the scene sets them.
class ItemDefine : public SingletonComponent<ItemDefine> {
public:
    std::shared_ptr<Texture2D> Icon_AssaultRifle, Icon_FlameThrower, Icon_GolfClub, Icon_Handgun, Icon_Katana,
        Icon_Revolver, Icon_RocketLauncher, Icon_ShotGun, Icon_Sniper, Icon_Taser, Icon_AirPlane,
        Icon_Scooter, Icon_Truck, Icon_Tank;

    Template AssaultRifle, FlameThrower, GolfClub, Handgun, Katana, Revolver, RocketLauncher, ShotGun, Sniper,
        Taser, AirPlane, Scooter, Truck, Tank;

    std::map<ItemType, Item> ItemDics;
    bool Initialized = false;

    void Initialize();
    void Define();

    // A new record of `itemType` at `level`. A kind outside the catalogue gives a blank record.
    Item GetItemConsiderLevel(ItemType itemType, int level);

    // Null for a value outside the fourteen kinds.
    Texture2D* GetIconFromItemType(ItemType it) const;
    // The same icon, shared with whoever shows it.
    std::shared_ptr<Texture2D> IconOf(ItemType it) const;
    // Null for a value outside the fourteen kinds.
    const Template* GetTemplate(ItemType it) const;

    // The level rule on its own, for a base record.
    static Item ApplyLevel(const Item& base, int level);
};
