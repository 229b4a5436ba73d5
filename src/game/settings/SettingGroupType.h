#pragma once

// The nine graphics and world settings. The values are keys of the stored settings.
enum class SettingGroupType : int {
    Resolution = 0,
    CityLodLevel = 1,
    EnemyLodLevel = 2,
    Sea = 3,
    Shadow = 4,
    Sky = 5,
    EnemyAmount = 6,
    ItemAmount = 7,
    Rag = 8,
};

inline constexpr int SettingGroupTypeCount = 9;
