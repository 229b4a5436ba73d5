#pragma once

#include <bit>
#include <cstdint>

#include "math/Vec3.h"

// A number in [0, 1) fixed by a place: what a city object built where it stands draws at its start,
// so that objects built again (or in another order) come out the same, and building leaves the
// game's own random numbers alone.
inline float PlaceChance(const Vec3& p) {
    uint64_t z = (static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x)) << 32 | std::bit_cast<uint32_t>(p.z)) ^
                 static_cast<uint64_t>(std::bit_cast<uint32_t>(p.y)) * 0xC2B2AE3D27D4EB4Full;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}
