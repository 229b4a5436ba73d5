/*
 * Stores triangle geometry as separate pieces, each with the box around its vertices, and hands
 * out those whose box meets a requested area. The adders all end in AddPiece, which measures the
 * box once, so Collect only has to compare boxes.
 */
#include "navigation/NavTriangleSource.h"

#include "geometry/Mesh.h"

namespace {
Bounds BoundsOf(const NavGeometry& g) {
    if (g.VertexCount() == 0) return Bounds();
    Vec3 lo = g.Vertex(0), hi = lo;
    for (size_t i = 1; i < g.VertexCount(); ++i) {
        lo = Vec3::Min(lo, g.Vertex(i));
        hi = Vec3::Max(hi, g.Vertex(i));
    }
    return Bounds::FromMinMax(lo, hi);
}
}  // namespace

void NavTriangleSource::AddMesh(const Mesh& mesh, const Mat4& localToWorld, NavArea area, bool solid) {
    NavGeometry g;
    g.AddMesh(mesh, localToWorld, area, solid);
    AddPiece(std::move(g));
}

void NavTriangleSource::AddBox(const Vec3& center, const Vec3& size, NavArea area) {
    NavGeometry g;
    g.AddBox(Mat4::Identity(), center, size, area);
    AddPiece(std::move(g));
}

void NavTriangleSource::AddTriangles(const NavGeometry& triangles) {
    AddPiece(triangles);
}

void NavTriangleSource::AddPiece(NavGeometry geometry) {
    // A piece without triangles adds nothing to a tile, so it is neither stored nor counted.
    if (geometry.TriangleCount() == 0) return;
    Bounds b = BoundsOf(geometry);
    pieces.push_back({b, std::move(geometry)});
}

// A piece is taken whole, even where its triangles reach outside the area.
void NavTriangleSource::Collect(const Bounds& area, NavGeometry& out) {
    for (const Piece& p : pieces)
        if (p.bounds.Intersects(area)) out.Append(p.geometry);
}
