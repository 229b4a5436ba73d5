#pragma once

#include <array>
#include <vector>

#include "game/city/Grid.h"
#include "scene/Engine.h"

// The size of the four-level cell hierarchy: square level-4 cells, each split 2 x 2 down to level 1,
// the whole centred on the world origin in x and z.
struct CityGridLayout {
    int largestPerSide = 8;
    float smallestSize = 48.0f;

    int CellsPerSide(int level) const { return largestPerSide << (4 - level); }
    float CellSize(int level) const { return smallestSize * static_cast<float>(1 << (level - 1)); }
    float HalfExtent() const { return CellSize(4) * static_cast<float>(largestPerSide) * 0.5f; }
    // Centre of cell (ix, iz) of `level`, on the ground.
    Vec3 CellCenter(int level, int ix, int iz) const {
        float s = CellSize(level);
        return {-HalfExtent() + (static_cast<float>(ix) + 0.5f) * s, 0.0f,
                -HalfExtent() + (static_cast<float>(iz) + 0.5f) * s};
    }
};

// Every cell of a built hierarchy, level by level, row by row (index iz * perSide + ix).
struct CityCells {
    CityGridLayout layout;
    std::array<std::vector<Grid*>, 5> levels;  // [1]..[4]; [0] unused

    Grid* At(int level, int ix, int iz) const {
        int n = layout.CellsPerSide(level);
        if (ix < 0 || iz < 0 || ix >= n || iz >= n) return nullptr;
        return levels[level][static_cast<size_t>(iz * n + ix)];
    }
};

class CityGrid {
public:
    // Builds the cells under `root` (each cell a child of its parent cell), wires parents, children
    // and the eight side cells of every level-1 cell.
    static CityCells Build(SceneObject& root, const CityGridLayout& layout);
};
