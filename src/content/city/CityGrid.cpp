/*
 * Builds the four-level tree of cells from the top down: each level 4 cell makes its four
 * children, they make theirs, and so on to level 1. Each cell is also entered in the flat table of
 * its level, and level 1 neighbours are linked from that table at the end.
 */
#include "content/city/CityGrid.h"

#include <string>

namespace {
// Cell (3, 1) gets the children (6, 2), (7, 2), (6, 3) and (7, 3). The tables must have their full
// size before this runs, since it writes by index.
void AddChildren(CityCells& cells, Grid& parent, int level, int px, int pz) {
    const CityGridLayout& layout = cells.layout;
    int n = layout.CellsPerSide(level);
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) {
            int ix = px * 2 + dx, iz = pz * 2 + dz;
            SceneObject& obj = parent.sceneObject().CreateChild(
                "G" + std::to_string(level) + "_" + std::to_string(ix) + "_" + std::to_string(iz));
            Grid& g = obj.AddComponent<Grid>();
            float s = layout.CellSize(level);
            g.Initialize(layout.CellCenter(level, ix, iz), Vec3(s, s, s), level);
            g.Parent = Ref<Grid>(parent);
            parent.Children.emplace_back(g);
            cells.levels[level][static_cast<size_t>(iz * n + ix)] = &g;
            if (level > 1) AddChildren(cells, g, level - 1, ix, iz);
        }
    }
}

// Needs every level 1 cell in its table, because neighbours can have different parents. At gives
// null beyond the border, so a cell in a corner gets three sides.
void WireSides(CityCells& cells) {
    int n = cells.layout.CellsPerSide(1);
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            Grid* g = cells.At(1, ix, iz);
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx)
                    if (Grid* side = (dx || dz) ? cells.At(1, ix + dx, iz + dz) : nullptr)
                        g->Sides.emplace_back(side);
        }
    }
}
}  // namespace

CityCells CityGrid::Build(SceneObject& root, const CityGridLayout& layout) {
    CityCells cells;
    cells.layout = layout;
    for (int level = 1; level <= 4; ++level) {
        int n = layout.CellsPerSide(level);
        cells.levels[level].assign(static_cast<size_t>(n * n), nullptr);
    }
    int n4 = layout.CellsPerSide(4);
    float s4 = layout.CellSize(4);
    for (int iz = 0; iz < n4; ++iz) {
        for (int ix = 0; ix < n4; ++ix) {
            SceneObject& obj = root.CreateChild("G4_" + std::to_string(ix) + "_" + std::to_string(iz));
            Grid& g = obj.AddComponent<Grid>();
            g.Initialize(layout.CellCenter(4, ix, iz), Vec3(s4, s4, s4), 4);
            cells.levels[4][static_cast<size_t>(iz * n4 + ix)] = &g;
            AddChildren(cells, g, 3, ix, iz);
        }
    }
    WireSides(cells);
    return cells;
}
