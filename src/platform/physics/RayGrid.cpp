#include "physics/RayGrid.h"

#include <algorithm>
#include <cmath>

const std::vector<GridItem*> RayGrid::none;

void RayGrid::Bounds(const GridItem& item, int& x0, int& z0, int& x1, int& z1, bool& big) const {
    btVector3 lo, hi;
    item.object->getCollisionShape()->getAabb(item.object->getWorldTransform(), lo, hi);
    x0 = CellOf(lo.x());
    z0 = CellOf(lo.z());
    x1 = CellOf(hi.x());
    z1 = CellOf(hi.z());
    big = x1 - x0 >= OversizedCells || z1 - z0 >= OversizedCells;
}

void RayGrid::Place(GridItem& item) {
    if (item.placed) Remove(item);
    Bounds(item, item.x0, item.z0, item.x1, item.z1, item.oversized);
    item.placed = true;
    if (item.oversized) {
        oversized.push_back(&item);
        return;
    }
    for (int x = item.x0; x <= item.x1; ++x)
        for (int z = item.z0; z <= item.z1; ++z)
            cells[Key(x, z)].push_back(&item);
}

void RayGrid::Remove(GridItem& item) {
    if (!item.placed) return;
    item.placed = false;
    if (item.oversized) {
        std::erase(oversized, &item);
        return;
    }
    for (int x = item.x0; x <= item.x1; ++x)
        for (int z = item.z0; z <= item.z1; ++z) {
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) continue;
            std::erase(it->second, &item);
            if (it->second.empty()) cells.erase(it);
        }
}

void RayGrid::Update(GridItem& item) {
    if (!item.placed) return Place(item);
    int x0, z0, x1, z1;
    bool big;
    Bounds(item, x0, z0, x1, z1, big);
    if (x0 == item.x0 && z0 == item.z0 && x1 == item.x1 && z1 == item.z1 && big == item.oversized) return;
    Place(item);
}
