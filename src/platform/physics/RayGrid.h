#pragma once

// Internal to the physics folder: a flat grid over the ground plane that finds what a ray may
// meet cell by cell, nearest cells first, so that a ray through a city stops at the first
// block it hits instead of walking every box along its length. Every cell lists the bounds of
// what is filed under it, so that a ray passes over most objects without touching them.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct GridItem {
    btCollisionObject* object = nullptr;
    bool placed = false;
    uint32_t slot = 0;  // in the grid's table while placed
};

// A ray as the grid tests it: from `origin` along `delta` (the whole length) with its inverse.
struct GridRay {
    GridRay(const btVector3& from, const btVector3& to);
    // Whether the ray meets the box before the fraction `until`.
    bool Meets(const float lo[3], const float hi[3], float until) const;

    float origin[3], delta[3], inverse[3];
    bool flat[3];
};

class RayGrid {
public:
    static constexpr float CellSize = 32.0f;
    // Objects wider than this many cells (the ground, long roads) are tried by every ray.
    static constexpr int OversizedCells = 8;
    // The table of cells grows to cover what is filed, up to this many cells a side (32 km);
    // anything beyond is tried by every ray.
    static constexpr int MaxSide = 1024;

    struct Slot {
        float lo[3], hi[3];
        uint32_t stamp = 0;
        GridItem* item = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool oversized = false;
    };

    // What a cell holds of each object filed under it: its bounds, copied so that a ray walks
    // one cell's list without leaving it, and where the rest of it is.
    struct Entry {
        float lo[3], hi[3];
        uint32_t slot;
    };

    void Place(GridItem& item);
    void Remove(GridItem& item);
    // Refreshes the item's bounds after its object moved, re-filing it if it changed cells.
    void Update(GridItem& item);

    uint32_t NextStamp() { return ++stamp; }
    Slot& SlotAt(uint32_t i) { return slots[i]; }
    const std::vector<uint32_t>& Oversized() const { return oversized; }
    // Visits the cells under the ray from `from` along unit `dir` for `length`, in order, with the
    // distances at which the ray enters and leaves each; `visit` returns false to stop.
    template <class F>
    void Walk(const btVector3& from, const btVector3& dir, float length, F&& visit) const;

private:
    static int CellOf(float v) { return static_cast<int>(std::floor(std::clamp(v / CellSize, -1e9f, 1e9f))); }
    void Measure(Slot& s) const;
    void File(uint32_t index);
    void Unfile(uint32_t index);
    bool Covers(int x0, int z0, int x1, int z1) const;
    // Grows the table to take in the cells x0..x1, z0..z1; false if that would pass MaxSide.
    bool Grow(int x0, int z0, int x1, int z1);
    std::vector<Entry>& Cell(int x, int z) { return cells[(z - minZ) * width + (x - minX)]; }
    const std::vector<Entry>& Cell(int x, int z) const { return cells[(z - minZ) * width + (x - minX)]; }
    void Refresh(uint32_t index);
    // The part of the ray over the table, as distances along it; false if it misses the table.
    bool Clip(const btVector3& from, const btVector3& dir, float length, float& enter, float& leave) const;

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> oversized;
    std::vector<std::vector<Entry>> cells;
    int minX = 0, minZ = 0, width = 0, depth = 0;
    uint32_t stamp = 0;
};

template <class F>
void RayGrid::Walk(const btVector3& from, const btVector3& dir, float length, F&& visit) const {
    float enter, end;
    if (!Clip(from, dir, length, enter, end)) return;
    const btVector3 start = from + dir * enter;
    int x = std::clamp(CellOf(start.x()), minX, minX + width - 1);
    int z = std::clamp(CellOf(start.z()), minZ, minZ + depth - 1);
    const int stepX = dir.x() > 0 ? 1 : -1, stepZ = dir.z() > 0 ? 1 : -1;
    const float inf = 1e30f;
    auto firstCrossing = [inf](float p, float d, int cell) {
        if (std::fabs(d) < 1e-9f) return inf;
        float edge = (d > 0 ? cell + 1 : cell) * CellSize;
        return (edge - p) / d;
    };
    float nextX = firstCrossing(from.x(), dir.x(), x), nextZ = firstCrossing(from.z(), dir.z(), z);
    const float deltaX = std::fabs(dir.x()) < 1e-9f ? inf : CellSize / std::fabs(dir.x());
    const float deltaZ = std::fabs(dir.z()) < 1e-9f ? inf : CellSize / std::fabs(dir.z());
    while (enter <= end) {
        float leave = std::min(std::min(nextX, nextZ), end);
        if (!visit(Cell(x, z), enter, leave)) return;
        if (leave >= end) return;
        enter = leave;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (x < minX || x >= minX + width || z < minZ || z >= minZ + depth) return;
    }
}
