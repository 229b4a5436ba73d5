/*
 * Gathers triangles, meshes, boxes and other soups into one set of flat arrays. New indices are
 * offset by the vertex count read before appending, so what was there keeps its numbering. Each
 * triangle also gets one area, because the triangle count is read from the areas.
 */
#include "navigation/NavGeometry.h"

#include "geometry/Mesh.h"

void NavGeometry::Clear() {
    vertices.clear();
    triangles.clear();
    areas.clear();
    solids.clear();
}

int NavGeometry::AddVertex(const Vec3& v) {
    int index = static_cast<int>(VertexCount());
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return index;
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area) {
    int i = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    triangles.insert(triangles.end(), {i, i + 1, i + 2});
    areas.push_back(area);
}

void NavGeometry::AddMesh(const Mesh& mesh, const Mat4& localToWorld, NavArea area, bool solid) {
    const int base = static_cast<int>(VertexCount());
    const int first = static_cast<int>(TriangleCount());
    for (const Vec3& v : mesh.vertices)
        AddVertex(localToWorld.MultiplyPoint3x4(v));
    // A last group of fewer than three indices is skipped.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        triangles.insert(triangles.end(), {base + static_cast<int>(mesh.indices[i]),
                                           base + static_cast<int>(mesh.indices[i + 1]),
                                           base + static_cast<int>(mesh.indices[i + 2])});
        areas.push_back(area);
    }
    // Recorded after the loop, when the count has grown by exactly this mesh's triangles.
    if (solid) solids.push_back({first, static_cast<int>(TriangleCount()) - first});
}

void NavGeometry::AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size, NavArea area) {
    const Vec3 h = size * 0.5f;
    const int base = static_cast<int>(VertexCount());
    // Recorded before the triangles go in, while the count is still the index of the box's first;
    // six quads of two make the 12.
    solids.push_back({static_cast<int>(TriangleCount()), 12});
    for (int i = 0; i < 8; ++i) {
        // i = 5 has bits 1 and 4 set and gives (+h.x, -h.y, +h.z).
        Vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        AddVertex(localToWorld.MultiplyPoint3x4(center + corner));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each quad is wound so that its normal points outward.
    static constexpr int quads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                        {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& q : quads) {
        triangles.insert(triangles.end(),
                         {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
        areas.insert(areas.end(), {area, area});
    }
}

// With 10 vertices and 4 triangles here, index 3 of `other` becomes 13 and its solid starting at
// triangle 2 starts at 6.
void NavGeometry::Append(const NavGeometry& other) {
    const int base = static_cast<int>(VertexCount());
    const int firstTriangle = static_cast<int>(TriangleCount());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.triangles)
        triangles.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    for (const NavSolid& s : other.solids)
        solids.push_back({firstTriangle + s.firstTriangle, s.triangleCount});
}
