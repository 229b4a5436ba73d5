#pragma once

#include <cstdint>

// The game's one source of chance: a seeded xoshiro128** generator, so that a seed
// gives the same game on every machine and standard library.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform whole number in [0, n); 0 when n <= 0.
    static int Range(int n);
    // Uniform whole number in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    static uint32_t NextUInt();
};
