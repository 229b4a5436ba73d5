#pragma once

#include <cstdint>

// The city's own chance: a small generator seeded from the city seed and a place, so that every
// block comes out the same whatever order the blocks are built in, and the game's random numbers
// are not disturbed by building the city.
class CityRandom {
public:
    CityRandom(uint32_t seed, int a, int b = 0, int c = 0)
        : state(Mix(seed * 0x9E3779B97F4A7C15ull ^
                    Mix(static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b)) ^
                    static_cast<uint64_t>(static_cast<uint32_t>(c)) * 0xC2B2AE3D27D4EB4Full)) {}

    uint64_t Next() {
        state += 0x9E3779B97F4A7C15ull;
        return Mix(state);
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform in [0, n); 0 when n <= 0.
    int Range(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(float p) { return Value() < p; }

private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state;
};
