#pragma once

#include <vector>

#include "math/Mat4.h"
#include "navigation/NavGeometry.h"
#include "navigation/NavGeometrySource.h"

class Mesh;

// Geometry handed over as ready triangle lists: generated worlds, tools and tests. Each added
// piece keeps its bounds, so a tile only copies the pieces it touches.
class NavTriangleSource : public NavGeometrySource {
public:
    void AddMesh(const Mesh& mesh, const Mat4& localToWorld = Mat4::Identity(),
                 NavArea area = NavArea::Walkable, bool solid = false);
    void AddBox(const Vec3& center, const Vec3& size, NavArea area = NavArea::Walkable);
    void AddTriangles(const NavGeometry& triangles);
    void Clear() { pieces.clear(); }
    size_t PieceCount() const { return pieces.size(); }

    void Collect(const Bounds& area, NavGeometry& out) override;

private:
    struct Piece {
        Bounds bounds;
        NavGeometry geometry;
    };
    void AddPiece(NavGeometry geometry);

    std::vector<Piece> pieces;
};
