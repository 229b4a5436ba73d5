#pragma once

#include <cstdint>
#include <vector>

#include "math/Mat4.h"
#include "math/Vec3.h"

class Mesh;

// Blocked triangles are solid but never walked on (e.g. roofs the content wants kept clear).
enum class NavArea : uint8_t { Blocked = 0, Walkable = 1 };

// A run of triangles that closes a volume. Recast only sees surfaces, so the floor inside a hollow
// box would count as walkable; a solid's columns are filled from its bottom to its top instead.
struct NavSolid {
    int firstTriangle = 0;
    int triangleCount = 0;
};

// A triangle soup in world space, the input of one tile's build. A triangle's up side is the one
// its normal cross(b - a, c - a) points to, as for Mesh.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<NavArea> areas;   // one per triangle
    std::vector<NavSolid> solids;

    void Clear();
    size_t VertexCount() const { return vertices.size() / 3; }
    size_t TriangleCount() const { return areas.size(); }
    Vec3 Vertex(size_t i) const { return {vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]}; }

    int AddVertex(const Vec3& v);
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area = NavArea::Walkable);
    // `solid` for a closed mesh whose inside nobody can stand in.
    void AddMesh(const Mesh& mesh, const Mat4& localToWorld, NavArea area = NavArea::Walkable,
                 bool solid = false);
    // A solid box of `size` centred on `center` in the space of `localToWorld`, faces pointing out.
    void AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size,
                NavArea area = NavArea::Walkable);
    // Appends `other`, solids included.
    void Append(const NavGeometry& other);
};
