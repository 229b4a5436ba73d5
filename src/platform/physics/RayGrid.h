#pragma once

// Internal to the physics folder: a flat grid over the ground plane that finds what a ray may
// meet cell by cell, nearest cells first, so that a ray through a city stops at the first
// block it hits instead of walking every box along its length.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct GridItem {
    btCollisionObject* object = nullptr;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool oversized = false;
    bool placed = false;
    uint32_t stamp = 0;
};

class RayGrid {
public:
    static constexpr float CellSize = 32.0f;
    // Objects wider than this many cells (the ground, long roads) are tried by every ray.
    static constexpr int OversizedCells = 8;

    void Place(GridItem& item);
    void Remove(GridItem& item);
    // Re-files the item if its bounds have left the cells it was filed under.
    void Update(GridItem& item);

    uint32_t NextStamp() { return ++stamp; }
    const std::vector<GridItem*>& Oversized() const { return oversized; }
    // Visits the cells under the ray from `from` along unit `dir` for `length`, in order, with the
    // distances at which the ray enters and leaves each; `visit` returns false to stop.
    template <class F>
    void Walk(const btVector3& from, const btVector3& dir, float length, F&& visit) const;

private:
    static uint64_t Key(int x, int z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    }
    static int CellOf(float v) { return static_cast<int>(std::floor(v / CellSize)); }
    void Bounds(const GridItem& item, int& x0, int& z0, int& x1, int& z1, bool& big) const;

    std::unordered_map<uint64_t, std::vector<GridItem*>> cells;
    std::vector<GridItem*> oversized;
    uint32_t stamp = 0;
    static const std::vector<GridItem*> none;
};

template <class F>
void RayGrid::Walk(const btVector3& from, const btVector3& dir, float length, F&& visit) const {
    int x = CellOf(from.x()), z = CellOf(from.z());
    const int stepX = dir.x() > 0 ? 1 : -1, stepZ = dir.z() > 0 ? 1 : -1;
    const float inf = 1e30f;
    auto firstCrossing = [](float p, float d, int cell) {
        if (std::fabs(d) < 1e-9f) return 1e30f;
        float edge = (d > 0 ? cell + 1 : cell) * CellSize;
        return (edge - p) / d;
    };
    float nextX = firstCrossing(from.x(), dir.x(), x), nextZ = firstCrossing(from.z(), dir.z(), z);
    const float deltaX = std::fabs(dir.x()) < 1e-9f ? inf : CellSize / std::fabs(dir.x());
    const float deltaZ = std::fabs(dir.z()) < 1e-9f ? inf : CellSize / std::fabs(dir.z());
    float enter = 0.0f;
    while (enter <= length) {
        float leave = std::min(std::min(nextX, nextZ), length);
        auto it = cells.find(Key(x, z));
        if (!visit(it == cells.end() ? none : it->second, enter, leave)) return;
        if (leave >= length) return;
        enter = leave;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
    }
}
