/*
 * Fills a table of base figures for the item kinds and works out a kind's record at a given level.
 * GetItemConsiderLevel fills the table on first need, finds the kind and hands its base record to
 * ApplyLevel, which builds a new one and leaves the base untouched. Icons and templates take
 * another path: the kind's number, once checked, indexes an array of the catalogue's own fields.
 */
#include "game/items/ItemDefine.h"

#include "render/Texture2D.h"

namespace {
// One aim figure serves both axes. Level and LockOn stay at zero here, since ApplyLevel sets both.
Item Base(const char* name, float price, float power, float range, float aim, float interval,
          float vehiclePower) {
    Item item;
    item.DefaultName = name;
    item.Price = price;
    item.Power = power;
    item.Range = range;
    item.AimX = aim;
    item.AimY = aim;
    item.Interval = interval;
    item.VehiclePower = vehiclePower;
    return item;
}
}  // namespace

void ItemDefine::Initialize() {
    if (Initialized) return;
    Define();
    Initialized = true;
}

void ItemDefine::Define() {
    // The figures run in the order price, power, range, aim, interval, vehicle power.
    ItemDics = {
        {ItemType::AssaultRifle, Base("Assault Rifle", 7000, 10, 40, 200, 0.2f, 0)},
        {ItemType::FlameThrower, Base("FlameThrower", 4500, 20, 10, 150, 0.4f, 0)},
        {ItemType::GolfClub, Base("GolfClub", 200, 40, 5, 600, 0, 0)},
        {ItemType::Handgun, Base("Handgun", 800, 10, 15, 100, 0.5f, 0)},
        {ItemType::Katana, Base("Katana", 500, 60, 7, 600, 0, 0)},
        {ItemType::Revolver, Base("Revolver", 2000, 25, 15, 250, 1, 0)},
        {ItemType::RocketLauncher, Base("Rocket Launcher", 15000, 100, 100, 250, 1.5f, 0)},
        {ItemType::ShotGun, Base("ShotGun", 3000, 40, 20, 450, 1.5f, 0)},
        {ItemType::Sniper, Base("Sniper Rifle", 8000, 100, 100, 50, 1, 0)},
        {ItemType::Taser, Base("Taser", 5000, 30, 5, 250, 0.2f, 0)},
        {ItemType::AirPlane, Base("AirPlane", 30000, 0, 0, 0, 0, 400)},
        {ItemType::Scooter, Base("Scooter", 1500, 0, 0, 0, 0, 80)},
        {ItemType::Truck, Base("Truck", 10000, 0, 0, 0, 0, 100)},
        {ItemType::Tank, Base("Tank", 25000, 1000, 150, 200, 1, 200)},
    };
}

Item ItemDefine::GetItemConsiderLevel(ItemType itemType, int level) {
    Initialize();
    const auto it = ItemDics.find(itemType);
    if (it == ItemDics.end()) return Item{};
    return ApplyLevel(it->second, level);
}

// Every step is a separate float operation in this order (this file is built without contraction
// into fused multiply-adds): the stored levels of players must give the same numbers everywhere.
Item ItemDefine::ApplyLevel(const Item& base, int level) {
    Item r;
    r.DefaultName = base.DefaultName;
    r.Interval = base.Interval;
    r.Price = base.Price;
    r.Power = base.Power;
    r.Range = base.Range;
    r.AimX = base.AimX;
    r.AimY = base.AimY;
    r.VehiclePower = base.VehiclePower;
    r.Level = level;
    r.LockOn = 2;
    // Price grows in a straight line: a Handgun at 800 asks 800 at level 0, 1600 at level 1 and
    // 2400 at level 2.
    r.Price = r.Price + r.Price * static_cast<float>(level);
    // Runs level - 1 times, so levels 0 and 1 share the base figures. A Truck's vehicle power of
    // 100 is 400 at level 3.
    for (int i = 1; i < level; ++i) {
        // A stored level may be far beyond the shop's ten; every figure reaches infinity or zero
        // within about a thousand steps, after which further steps change nothing.
        const Item before = r;
        r.VehiclePower = r.VehiclePower + r.VehiclePower;
        r.AimY = r.AimY + r.AimY * 0.15f;
        r.Power = r.Power + r.Power * 0.2f;
        r.LockOn = r.LockOn + r.LockOn * 0.2f;
        r.Range = r.Range + r.Range * 0.1f;
        r.AimX = r.AimX + r.AimX * 0.15f;
        r.Interval = r.Interval * 0.9f;
        if (r.VehiclePower == before.VehiclePower && r.AimY == before.AimY && r.Power == before.Power &&
            r.LockOn == before.LockOn && r.Range == before.Range && r.AimX == before.AimX &&
            r.Interval == before.Interval)
            break;
    }
    // The axes part only here: a base aim of 600 passes 800 at level 4, where AimY stops, and 1000
    // at level 5, where AimX stops.
    if (r.AimX > 1000) r.AimX = 1000;
    if (r.AimY > 800) r.AimY = 800;
    if (r.Interval <= 0.1f) r.Interval = 0.1f;
    // The larger of the two floors wins: a base of 1.5 stops at 0.5, a base of 0.2 at 0.1, and a
    // base of 0 also gives 0.1.
    const float floor = base.Interval / 3;
    if (r.Interval <= floor) r.Interval = floor;
    return r;
}

Texture2D* ItemDefine::GetIconFromItemType(ItemType it) const {
    return IconOf(it).get();
}

std::shared_ptr<Texture2D> ItemDefine::IconOf(ItemType it) const {
    // The order must follow the ItemType values, because the value is the index; the array in
    // GetTemplate has the same rule.
    const std::shared_ptr<Texture2D>* icons[] = {
        &Icon_AssaultRifle, &Icon_FlameThrower,   &Icon_GolfClub, &Icon_Handgun, &Icon_Katana,
        &Icon_Revolver,     &Icon_RocketLauncher, &Icon_ShotGun,  &Icon_Sniper,  &Icon_Taser,
        &Icon_AirPlane,     &Icon_Scooter,        &Icon_Truck,    &Icon_Tank,
    };
    const int value = static_cast<int>(it);
    return IsKnownItemType(value) ? *icons[value] : nullptr;
}

const Template* ItemDefine::GetTemplate(ItemType it) const {
    const Template* templates[] = {
        &AssaultRifle, &FlameThrower, &GolfClub, &Handgun,  &Katana,  &Revolver, &RocketLauncher,
        &ShotGun,      &Sniper,       &Taser,    &AirPlane, &Scooter, &Truck,    &Tank,
    };
    const int value = static_cast<int>(it);
    return IsKnownItemType(value) ? templates[value] : nullptr;
}
