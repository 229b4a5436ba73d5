/*
 * Keeps one process-wide generator state that InitState fills from a seed and each draw advances,
 * so repeating a game needs the same seed and the same order of draws.
 */
#include "scene/Random.h"

namespace {
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint32_t s = seed;
    // The four words differ from one another, so the state is never all zero, which the generator
    // could not leave.
    for (auto& word : state) word = SplitMix(s);
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so that both ends can be drawn.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    // Scales the draw by n and keeps the high half: for n = 6, a draw of 0x80000000 gives 3.
    return static_cast<int>((static_cast<uint64_t>(NextUInt()) * static_cast<uint64_t>(n)) >> 32);
}

int Random::Range(int min, int max) { return max <= min ? min : min + Range(max - min); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }
