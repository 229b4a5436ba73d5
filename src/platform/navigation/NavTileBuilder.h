#pragma once

#include <string>
#include <vector>

#include "math/Bounds.h"
#include "navigation/NavGeometry.h"
#include "navigation/NavMeshSettings.h"

class NavGeometrySource;

// Voxelises one square tile of the world with Recast and returns the Detour tile data (empty
// when nothing in the tile can be walked on).
class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavMeshSettings& settings);

    // Copies out of `source` every triangle that can reach the tile. Sources read the scene, so
    // this belongs to the frame thread.
    void Gather(int tileX, int tileY, NavGeometrySource& source, NavGeometry& out) const;
    // The box Gather asks the source for.
    Bounds GatherArea(int tileX, int tileY) const;
    // Recast over what Gather copied. It touches nothing else, so any thread may run it; what
    // went wrong is added to `warnings` for the frame thread to log.
    std::vector<unsigned char> Build(int tileX, int tileY, const NavGeometry& geometry,
                                     std::vector<std::string>& warnings) const;
    // Both, on the calling thread, logging what went wrong.
    std::vector<unsigned char> Build(int tileX, int tileY, NavGeometrySource& source);

    // The world size of a tile, rounded to whole cells.
    float TileWorldSize() const { return tileCells * settings.cellSize; }
    int TileCells() const { return tileCells; }

private:
    NavMeshSettings settings;
    int tileCells;
};
