#pragma once

// The ten enemy kinds, stored and compared by value.
enum class EnemyType : int {
    Cheetah = 0,
    Giraffe = 1,
    Gorilla = 2,
    Hyena = 3,
    Robo = 4,
    Creature = 5,
    Monster = 6,
    Man = 7,
    Trex = 8,
    Shark = 9,
};

inline constexpr int EnemyTypeCount = 10;
