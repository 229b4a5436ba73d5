#pragma once

// One enemy kind's statistics. Rank is the lowest distance band the kind appears in.
struct EnemyPerformance {
    float Power = 0;
    float Durability = 0;
    float Coin = 0;
    float Rank = 0;
    bool Active = false;
};
