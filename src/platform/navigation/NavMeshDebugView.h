#pragma once

#include <vector>

#include "math/Color.h"
#include "math/Vec3.h"

class Mesh;
class NavMesh;

// What `--show-navmesh` draws: the walkable surface as plain render data.
struct NavMeshDebugView {
    // Fills `out` with the surface triangles of every present tile, lifted a little off the ground
    // so that they draw over it; tiles alternate between two shades so their seams show.
    static void FillSurface(const NavMesh& navMesh, Mesh& out,
                            const Color& color = Color(0.1f, 0.6f, 1.0f, 0.45f));
    // Polygon outlines as pairs of points (a line list), at the same lift.
    static void FillOutlines(const NavMesh& navMesh, std::vector<Vec3>& lines);

    static constexpr float Lift = 0.05f;
};
