/*
 * Fingerprints the build settings with 64-bit FNV-1a over the bits of each float, and picks a
 * thread count to suit the machine.
 */
#include "navigation/NavMeshSettings.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <thread>

namespace {
uint64_t Mix(uint64_t h, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

uint64_t NavMeshSettings::BuildHash() const {
    uint64_t h = 14695981039346656037ull;
    for (float v : {cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb, agentMaxSlope, tileSize,
                    maxEdgeLength, maxSimplificationError, minRegionSize, mergeRegionSize})
        h = Mix(h, v);
    return h;
}

int NavMeshSettings::DefaultBuildThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which gives -2 and clamps to 2; 6 cores give 4 and 16
    // give 6.
    return std::clamp(cores - 2, 2, 6);
}
