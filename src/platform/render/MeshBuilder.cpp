/*
 * Collects triangles in four growing arrays, which ToMesh copies into a mesh. The solid primitives
 * describe their faces in local space with a point inside the solid; ConvexTri uses it to turn
 * each face outward, and Emit transforms the corners, computes one flat normal and adds three new
 * vertices. Round shapes are lists of rings handed to Lathe. Append bypasses that path and keeps
 * the source mesh's shared vertices and normals. Positions are stored already transformed, so
 * DropUndersidesAt compares them directly with the ground height, and affects only what was added
 * before it.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"

namespace {
// Determinant of the rotation and scale part, negative when the transform mirrors: a scale of (-1,
// 1, 1) gives -1.
float Determinant3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

Vec3 Axis(int axis, float value) {
    Vec3 v;
    v[axis] = value;
    return v;
}
}  // namespace

void MeshBuilder::Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, const Mat4& xf) {
    Vec3 wa = xf.MultiplyPoint3x4(a), wb = xf.MultiplyPoint3x4(b), wc = xf.MultiplyPoint3x4(c);
    // A mirroring transform turns the winding inside out; turn it back.
    if (Determinant3(xf) < 0.0f) std::swap(wb, wc);
    // Taken from the transformed corners, so the normal stays right under uneven scaling.
    Vec3 n = Vec3::Cross(wb - wa, wc - wa);
    // The cross product's length is twice the area, so this drops slivers that have no usable
    // normal.
    if (n.SqrMagnitude() < 1e-14f) return;
    n = n.Normalized();
    uint32_t base = static_cast<uint32_t>(positions.size());
    for (const Vec3& p : {wa, wb, wc}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The facing is settled before the transform, and Emit corrects for mirroring afterwards. `inside`
// must lie strictly behind the face's plane, or the sign of the dot product says nothing.
void MeshBuilder::ConvexTri(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside, const Color& color, const Mat4& xf) {
    Vec3 n = Vec3::Cross(b - a, c - a);
    if (n.SqrMagnitude() < 1e-14f) return;
    if (Vec3::Dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    Emit(a, b, c, color, xf);
}

// The corners must run around the edge in either direction, since the quad is split along a-c. If
// two neighbouring corners coincide, one half has no area and is dropped, leaving a single
// triangle.
void MeshBuilder::ConvexQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& inside,
                             const Color& color, const Mat4& xf) {
    ConvexTri(a, b, c, inside, color, xf);
    ConvexTri(a, c, d, inside, color, xf);
}

MeshBuilder& MeshBuilder::Box(const Vec3& size, const Color& color, const Mat4& xf) {
    return Box(size, FaceColors{color, color, color, color, color, color}, xf);
}

MeshBuilder& MeshBuilder::Box(const Vec3& size, const FaceColors& faceColors, const Mat4& xf) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            const Vec3 c = Axis(axis, s * h[axis]);
            const Vec3 du = Axis(u, h[u]), dv = Axis(v, h[v]);
            // Side 0 is the positive one, which matches the FaceColors order: axis 1 with side 1
            // picks colour 3, the -y face.
            ConvexQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, Vec3::zero(),
                       faceColors[axis * 2 + side], xf);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::BevelBox(const Vec3& size, float bevel, const Color& color, const Mat4& xf) {
    const Vec3 h = size * 0.5f;
    // Stopping just short of half the smallest side keeps the flat faces from vanishing: a 2 x 1 x
    // 1 box asked for a bevel of 0.8 gets 0.4995. With a bevel of 0 the strips and corners below
    // have no area and are dropped, leaving a plain box.
    const float b = Mathf::Clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    const Vec3 in = h - Vec3(b, b, b);
    const Vec3 o = Vec3::zero();
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {1.0f, -1.0f}) {
            const Vec3 c = Axis(axis, s * h[axis]);
            const Vec3 du = Axis(u, in[u]), dv = Axis(v, in[v]);
            ConvexQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, o, color, xf);
            // The edge strip between this face and its neighbour along +-u, running along v.
            for (float t : {1.0f, -1.0f}) {
                // Only the u neighbours are handled here; the v edges come up when another axis
                // leads. That makes 3 axes x 2 sides x 2 signs = 12 strips, one for each edge of
                // the box.
                const Vec3 p = Axis(axis, s * h[axis]) + Axis(u, t * in[u]);
                const Vec3 q = Axis(axis, s * in[axis]) + Axis(u, t * h[u]);
                ConvexQuad(p - dv, p + dv, q + dv, q - dv, o, color, xf);
            }
        }
    }
    // One triangle closes each of the eight corners, joining the nearest corners of the three
    // faces that meet there.
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f})
                ConvexTri({sx * h.x, sy * in.y, sz * in.z}, {sx * in.x, sy * h.y, sz * in.z},
                          {sx * in.x, sy * in.y, sz * h.z}, o, color, xf);
    return *this;
}

// `rings` must not be empty, and the profile must be convex, because every face is turned away
// from one point on the axis at mid-height. A six-sided cone comes to 6 side triangles, as the
// halves collapsed at the tip are dropped, plus 6 for the base.
void MeshBuilder::Lathe(const std::vector<Ring>& rings, int sides, const Color& color, const Mat4& xf) {
    sides = std::max(sides, 3);
    auto at = [&](const Ring& r, int k) {
        // The modulo makes the last corner the very same point as the first, so no gap opens from
        // rounding.
        float a = 2.0f * Mathf::PI * static_cast<float>(k % sides) / static_cast<float>(sides);
        return Vec3(r.radius * std::cos(a), r.y, r.radius * std::sin(a));
    };
    const Vec3 inside(0.0f, (rings.front().y + rings.back().y) * 0.5f, 0.0f);
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int k = 0; k < sides; ++k)
            ConvexQuad(at(rings[i], k), at(rings[i], k + 1), at(rings[i + 1], k + 1), at(rings[i + 1], k),
                       inside, color, xf);
    for (const Ring* cap : {&rings.front(), &rings.back()}) {
        if (cap->radius <= 0.0f) continue;
        const Vec3 mid(0.0f, cap->y, 0.0f);
        for (int k = 0; k < sides; ++k)
            ConvexTri(mid, at(*cap, k), at(*cap, k + 1), inside, color, xf);
    }
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int sides, const Color& color,
                                   const Mat4& xf) {
    Lathe({{-height * 0.5f, radius}, {height * 0.5f, radius}}, sides, color, xf);
    return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int sides, const Color& color, const Mat4& xf) {
    Lathe({{-height * 0.5f, radius}, {height * 0.5f, 0.0f}}, sides, color, xf);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int sides, int rings, const Color& color, const Mat4& xf) {
    rings = std::max(rings, 2);
    std::vector<Ring> list;
    for (int i = 0; i <= rings; ++i) {
        float lat = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get a radius of exactly 0, since the cosine of a rounded quarter turn is not
        // quite 0 and would make Lathe add tiny caps.
        list.push_back({radius * std::sin(lat), i == 0 || i == rings ? 0.0f : radius * std::cos(lat)});
    }
    Lathe(list, sides, color, xf);
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int sides, const Color& color, const Mat4& xf) {
    // Half the length of the straight wall: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, and the shape becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = std::max(2, sides / 4);
    std::vector<Ring> list;
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int i = 0; i <= capRings; ++i) {
            // Both halves include the equator, at t = 0.5, once at -half and once at +half, and
            // the band between those two rings is the straight wall. With 12 sides, capRings is 3
            // and the list holds 8 rings.
            float t = static_cast<float>(hemi == 0 ? i : capRings + i) / static_cast<float>(capRings * 2);
            float lat = -Mathf::PI * 0.5f + Mathf::PI * t;
            float r = (t == 0.0f || t == 1.0f) ? 0.0f : radius * std::cos(lat);
            list.push_back({radius * std::sin(lat) + (hemi == 0 ? -half : half), r});
        }
    }
    Lathe(list, sides, color, xf);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(const Vec2& size, const Color& color, const Mat4& xf, int cells) {
    cells = std::max(cells, 1);
    const Vec3 below(0.0f, -1.0f, 0.0f);
    const float sx = size.x / static_cast<float>(cells), sz = size.y / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            float x0 = -size.x * 0.5f + sx * static_cast<float>(i),
                  z0 = -size.y * 0.5f + sz * static_cast<float>(j);
            Vec3 a(x0, 0, z0), b(x0 + sx, 0, z0), c(x0 + sx, 0, z0 + sz), d(x0, 0, z0 + sz);
            // A point one unit below the cell stands in for the inside, so both triangles face up.
            ConvexQuad(a, b, c, d, a + below, color, xf);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                                   const Mat4& xf) {
    // There is no inside point to turn the face by, so the caller's corner order decides its
    // front.
    Emit(a, b, c, color, xf);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Mat4& xf) {
    const bool flip = Determinant3(xf) < 0.0f;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
    // `xf` must be invertible.
    const Mat4 normalMatrix = xf.Inverse().Transposed();
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        positions.push_back(xf.MultiplyPoint3x4(mesh.vertices[i]));
        normals.push_back(i < mesh.normals.size() ? normalMatrix.MultiplyVector(mesh.normals[i]).Normalized()
                                                  : Vec3::up());
        colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color::white());
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (flip) std::swap(b, c);
        // The mesh's indices count from its own first vertex, so they are shifted past those
        // already here.
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshBuilder& other, const Mat4& xf) {
    // Going through a copy lets a builder be appended to itself, as the arrays being read are not
    // the ones growing.
    return Append(other.ToMesh(), xf);
}

MeshBuilder& MeshBuilder::DropUndersidesAt(float groundY) {
    // Maps old vertex numbers to new ones, with UINT32_MAX for those not kept so far. A vertex
    // shared by a dropped and a kept face survives, and is copied once.
    std::vector<uint32_t> remap(positions.size(), UINT32_MAX);
    std::vector<Vec3> keptPositions, keptNormals;
    std::vector<Color> keptColors;
    std::vector<uint32_t> keptIndices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 &a = positions[indices[i]], &b = positions[indices[i + 1]], &c = positions[indices[i + 2]];
        const Vec3 facing = Vec3::Cross(b - a, c - a).Normalized();
        // Allows about 2.5 degrees of tilt, and tests the highest corner so that a face reaching
        // above the ground stays.
        if (facing.y < -0.999f && std::max({a.y, b.y, c.y}) <= groundY) continue;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = indices[i + k];
            if (remap[v] == UINT32_MAX) {
                remap[v] = static_cast<uint32_t>(keptPositions.size());
                keptPositions.push_back(positions[v]);
                keptNormals.push_back(normals[v]);
                keptColors.push_back(colors[v]);
            }
            keptIndices.push_back(remap[v]);
        }
    }
    positions = std::move(keptPositions);
    normals = std::move(keptNormals);
    colors = std::move(keptColors);
    indices = std::move(keptIndices);
    return *this;
}

Mesh MeshBuilder::ToMesh() const {
    Mesh mesh;
    mesh.vertices = positions;
    mesh.normals = normals;
    mesh.colors = colors;
    mesh.indices = indices;
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    return mesh;
}
