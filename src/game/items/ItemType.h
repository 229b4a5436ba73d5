#pragma once

// The fourteen item kinds. The values are the keys of the stored item levels, so they never change.
enum class ItemType : int {
    AssaultRifle = 0,
    FlameThrower = 1,
    GolfClub = 2,
    Handgun = 3,
    Katana = 4,
    Revolver = 5,
    RocketLauncher = 6,
    ShotGun = 7,
    Sniper = 8,
    Taser = 9,
    AirPlane = 10,
    Scooter = 11,
    Truck = 12,
    Tank = 13,
};

inline constexpr int ItemTypeCount = 14;

inline constexpr bool IsVehicle(ItemType it) {
    const int value = static_cast<int>(it);
    return value >= 10 && value <= 13;
}

inline constexpr bool IsKnownItemType(int value) {
    return value >= 0 && value < ItemTypeCount;
}

// The kind's name as the code spells it ("AssaultRifle", "Tank"); empty for a value outside the kinds.
inline constexpr const char* ItemTypeName(ItemType it) {
    constexpr const char* names[] = {"AssaultRifle", "FlameThrower",   "GolfClub", "Handgun", "Katana",
                                     "Revolver",     "RocketLauncher", "ShotGun",  "Sniper",  "Taser",
                                     "AirPlane",     "Scooter",        "Truck",    "Tank"};
    return IsKnownItemType(static_cast<int>(it)) ? names[static_cast<int>(it)] : "";
}
