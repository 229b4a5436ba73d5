#pragma once

#include <cstdint>
#include <unordered_map>

// GPU copies of the CPU textures the user interface draws with, uploaded when their version changes
// and freed once the CPU texture is gone. Id 0 is a plain white texel.
class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // Binds texture `id` to unit 0; returns whether it holds coverage only (Alpha8). An unknown id
    // binds white.
    bool Bind(int id);
    // Drops copies of textures that no longer exist.
    void Collect();

private:
    struct Entry {
        unsigned texture = 0;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool alphaOnly = false;
    };
    unsigned White();

    std::unordered_map<int, Entry> entries;
    unsigned white = 0;
};
