#pragma once

#include <vector>

#include "navigation/NavGeometry.h"
#include "navigation/NavMeshSettings.h"

class NavGeometrySource;

// Voxelises one square tile of the world with Recast and returns the Detour tile data (empty
// when nothing in the tile can be walked on). Keeps its scratch geometry between builds.
class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavMeshSettings& settings);

    std::vector<unsigned char> Build(int tileX, int tileY, NavGeometrySource& source);

    // The world size of a tile, rounded to whole cells.
    float TileWorldSize() const { return tileCells * settings.cellSize; }
    int TileCells() const { return tileCells; }

private:
    NavMeshSettings settings;
    int tileCells;
    NavGeometry scratch;
};
