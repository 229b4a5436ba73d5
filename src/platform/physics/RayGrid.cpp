/*
 * Keeps collision objects in a flat grid of cells over x and z, so that a ray need only look at
 * objects near its path. Each placed item owns a slot with its measured bounds and cell range, and
 * File copies the bounds into every cell of that range; items too wide, or beyond what the grid
 * may grow to, go into the oversized list instead. A slot points back at its item, which must
 * therefore stay at its address while placed. Update belongs after a move, because it measures the
 * object's current transform.
 */
#include "physics/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Bounds are widened a hair so that rounding never lets a ray slip past an object it grazes.
constexpr float Pad = 1e-3f;
}  // namespace

GridRay::GridRay(const btVector3& from, const btVector3& to) {
    for (int i = 0; i < 3; ++i) {
        origin[i] = from[i];
        delta[i] = to[i] - from[i];
        // A ray with no extent along an axis would divide by zero, so Meets compares its origin
        // with the box there instead.
        flat[i] = std::fabs(delta[i]) < 1e-12f;
        inverse[i] = flat[i] ? 0.0f : 1.0f / delta[i];
    }
}

// Slab test in fractions of the ray; a start inside counts as a meeting. With origin 0 and delta
// 10, a box from 4 to 6 spans 0.4 to 0.6, so an until of 0.3 rejects it.
bool GridRay::Meets(const float lo[3], const float hi[3], float until) const {
    float enter = 0.0f, leave = until;
    for (int i = 0; i < 3; ++i) {
        if (flat[i]) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) * inverse[i], t2 = (hi[i] - origin[i]) * inverse[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

void RayGrid::Measure(Slot& s) const {
    btVector3 lo, hi;
    const btCollisionObject& o = *s.item->object;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    for (int i = 0; i < 3; ++i) {
        s.lo[i] = lo[i] - Pad;
        s.hi[i] = hi[i] + Pad;
    }
}

bool RayGrid::Covers(int x0, int z0, int x1, int z1) const {
    return width > 0 && x0 >= minX && z0 >= minZ && x1 < minX + width && z1 < minZ + depth;
}

bool RayGrid::Grow(int x0, int z0, int x1, int z1) {
    int nx0 = x0, nz0 = z0, nx1 = x1, nz1 = z1;
    if (width > 0) {
        nx0 = std::min(nx0, minX);
        nz0 = std::min(nz0, minZ);
        nx1 = std::max(nx1, minX + width - 1);
        nz1 = std::max(nz1, minZ + depth - 1);
    }
    // Room for a few more cells on each side, so that a growing world does not regrow every time.
    const int margin = 4;
    nx0 -= margin, nz0 -= margin, nx1 += margin, nz1 += margin;
    // Refuses before anything is changed, so the old grid stays valid and File falls back to the
    // oversized list.
    if (nx1 - nx0 + 1 > MaxSide || nz1 - nz0 + 1 > MaxSide) return false;
    std::vector<std::vector<Entry>> grown(static_cast<size_t>(nx1 - nx0 + 1) * (nz1 - nz0 + 1));
    const int newWidth = nx1 - nx0 + 1;
    // The old origin and size are still needed to walk the old cells, so they are replaced only
    // afterwards. Slots hold absolute cell numbers, which growing leaves valid.
    for (int z = minZ; z < minZ + depth; ++z)
        for (int x = minX; x < minX + width; ++x)
            grown[(z - nz0) * newWidth + (x - nx0)] = std::move(Cell(x, z));
    cells = std::move(grown);
    minX = nx0;
    minZ = nz0;
    width = newWidth;
    depth = nz1 - nz0 + 1;
    return true;
}

void RayGrid::File(uint32_t index) {
    Slot& s = slots[index];
    s.x0 = CellOf(s.lo[0]);
    s.z0 = CellOf(s.lo[2]);
    s.x1 = CellOf(s.hi[0]);
    s.z1 = CellOf(s.hi[2]);
    s.oversized = s.x1 - s.x0 >= OversizedCells || s.z1 - s.z0 >= OversizedCells;
    if (!s.oversized && !Covers(s.x0, s.z0, s.x1, s.z1)) s.oversized = !Grow(s.x0, s.z0, s.x1, s.z1);
    if (s.oversized) {
        oversized.push_back(index);
        return;
    }
    Entry entry{{s.lo[0], s.lo[1], s.lo[2]}, {s.hi[0], s.hi[1], s.hi[2]}, index};
    for (int z = s.z0; z <= s.z1; ++z)
        for (int x = s.x0; x <= s.x1; ++x)
            Cell(x, z).push_back(entry);
}

void RayGrid::Refresh(uint32_t index) {
    const Slot& s = slots[index];
    // Oversized items have no cell entries to refresh; their bounds live in the slot, which Update
    // has just measured.
    if (s.oversized) return;
    for (int z = s.z0; z <= s.z1; ++z)
        for (int x = s.x0; x <= s.x1; ++x)
            for (Entry& e : Cell(x, z))
                if (e.slot == index) {
                    std::copy(s.lo, s.lo + 3, e.lo);
                    std::copy(s.hi, s.hi + 3, e.hi);
                }
}

void RayGrid::Unfile(uint32_t index) {
    const Slot& s = slots[index];
    if (s.oversized) {
        std::erase(oversized, index);
        return;
    }
    for (int z = s.z0; z <= s.z1; ++z)
        for (int x = s.x0; x <= s.x1; ++x)
            std::erase_if(Cell(x, z), [index](const Entry& e) { return e.slot == index; });
}

void RayGrid::Place(GridItem& item) {
    if (item.placed) Remove(item);
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
        slots[index] = Slot{};
    }
    Slot& s = slots[index];
    s.item = &item;
    Measure(s);
    item.slot = index;
    item.placed = true;
    File(index);
}

void RayGrid::Remove(GridItem& item) {
    if (!item.placed) return;
    item.placed = false;
    Unfile(item.slot);
    slots[item.slot].item = nullptr;
    freeSlots.push_back(item.slot);
}

void RayGrid::Update(GridItem& item) {
    if (!item.placed) return Place(item);
    Slot& s = slots[item.slot];
    Measure(s);
    int x0 = CellOf(s.lo[0]), z0 = CellOf(s.lo[2]), x1 = CellOf(s.hi[0]), z1 = CellOf(s.hi[2]);
    if (x0 == s.x0 && z0 == s.z0 && x1 == s.x1 && z1 == s.z1) return Refresh(item.slot);
    // Measure replaced the bounds but not the stored cell range, so Unfile still finds the old
    // cells; File then overwrites the range.
    Unfile(item.slot);
    File(item.slot);
}

// Narrows 0 to length along dir to the part over the grid, looking at x and z alone since cells
// have no height limit. Bounds of -40 to 40 with from at -100, dir 1 and length 200 give 60 to
// 140. False says nothing about oversized items, which are held outside the cells.
bool RayGrid::Clip(const btVector3& from, const btVector3& dir, float length, float& enter,
                   float& leave) const {
    if (width == 0) return false;
    enter = 0.0f;
    leave = length;
    const float lo[2] = {minX * CellSize, minZ * CellSize};
    const float hi[2] = {(minX + width) * CellSize, (minZ + depth) * CellSize};
    const int axes[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        float p = from[axes[k]], d = dir[axes[k]];
        if (std::fabs(d) < 1e-9f) {
            if (p < lo[k] || p > hi[k]) return false;
            continue;
        }
        float t1 = (lo[k] - p) / d, t2 = (hi[k] - p) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    return enter <= leave;
}
