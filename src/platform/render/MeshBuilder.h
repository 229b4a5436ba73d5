#pragma once

#include <array>
#include <memory>
#include <vector>

#include "geometry/Mesh.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Quat.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

// Builds the flat-shaded, vertex-coloured meshes everything in the game is made of. Each primitive
// is centred on its origin (y up), placed by `xf`, coloured per part, and gets its own vertices per
// face so the faces stay sharp. Front faces wind clockwise seen from outside, and every normal
// points away from the solid.
class MeshBuilder {
public:
    // Face order of the per-face box: +x, -x, +y, -y, +z, -z.
    using FaceColors = std::array<Color, 6>;

    static Mat4 At(const Vec3& position, const Quat& rotation = Quat::identity(),
                   const Vec3& scale = Vec3::one()) {
        return Mat4::TRS(position, rotation, scale);
    }

    MeshBuilder& Box(const Vec3& size, const Color& color, const Mat4& xf = Mat4::Identity());
    MeshBuilder& Box(const Vec3& size, const FaceColors& colors, const Mat4& xf = Mat4::Identity());
    // A box whose edges and corners are cut off by `bevel` (clamped to half the smallest side).
    MeshBuilder& BevelBox(const Vec3& size, float bevel, const Color& color,
                          const Mat4& xf = Mat4::Identity());
    MeshBuilder& Cylinder(float radius, float height, int sides, const Color& color,
                          const Mat4& xf = Mat4::Identity());
    // Base at -height/2, tip at +height/2.
    MeshBuilder& Cone(float radius, float height, int sides, const Color& color,
                      const Mat4& xf = Mat4::Identity());
    // `height` is the whole length, caps included.
    MeshBuilder& Capsule(float radius, float height, int sides, const Color& color,
                         const Mat4& xf = Mat4::Identity());
    MeshBuilder& Sphere(float radius, int sides, int rings, const Color& color,
                        const Mat4& xf = Mat4::Identity());
    // In the xz plane facing +y, split into cells x cells squares.
    MeshBuilder& Plane(const Vec2& size, const Color& color, const Mat4& xf = Mat4::Identity(),
                       int cells = 1);
    // One face; its front is the side from which a, b, c run clockwise.
    MeshBuilder& Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                          const Mat4& xf = Mat4::Identity());
    // Merges another mesh (positions, normals, colours; white where it has none) placed by `xf`.
    MeshBuilder& Append(const Mesh& mesh, const Mat4& xf = Mat4::Identity());
    MeshBuilder& Append(const MeshBuilder& other, const Mat4& xf = Mat4::Identity());

    // Drops the faces that look straight down from no higher than `groundY`: the undersides of
    // things standing on the ground, which no eye above it can see.
    MeshBuilder& DropUndersidesAt(float groundY);

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    Mesh ToMesh() const;
    std::shared_ptr<Mesh> Build() const { return std::make_shared<Mesh>(ToMesh()); }

private:
    struct Ring {
        float y;
        float radius;
    };

    // A face of a convex solid around `inside`, turned to face away from it.
    void ConvexTri(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside, const Color& color, const Mat4& xf);
    void ConvexQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& inside,
                    const Color& color, const Mat4& xf);
    void Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, const Mat4& xf);
    // A solid of revolution about y through the rings, bottom to top; rings of radius 0 are points.
    void Lathe(const std::vector<Ring>& rings, int sides, const Color& color, const Mat4& xf);

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
};
