/*
 * Checks the triangles, normals, colours and bounds that MeshBuilder produces, without rendering
 * anything. The shared helper compares each triangle's winding with its stored normals and with a
 * point known to lie inside the solid. The tests use it on single shapes, on parts merged through
 * a mirroring matrix and on a flat plane, while others count triangles and look at which faces
 * remain.
 */
#include "render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// For a convex solid around `inside`: every triangle's stored normal agrees with its clockwise
// winding (front faces are what the renderer keeps) and points away from the inside.
void ExpectOutwardFlatFaces(const Mesh& m, const Vec3& inside) {
    // A failed ASSERT leaves only this helper, not the calling test. These checks come first
    // because the loop indexes normals with vertex indices.
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    ASSERT_GT(m.TriangleCount(), 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                   c = m.vertices[m.indices[i + 2]];
        // This cross product points at the viewer for clockwise corners: a = origin, b = +z, c =
        // +x is clockwise seen from above and gives +y.
        const Vec3 wound = Vec3::Cross(b - a, c - a).Normalized();
        for (int k = 0; k < 3; ++k) {
            // All three corners must carry the face's own normal; normals smoothed across
            // neighbouring faces would fail here.
            const Vec3 n = m.normals[m.indices[i + k]];
            EXPECT_GT(Vec3::Dot(n, wound), 0.999f)
                << "triangle " << i / 3 << ": normal disagrees with winding";
        }
        // In a convex solid the line from an inside point to a face's centre always leaves through
        // the front of that face. This does not hold for concave shapes, so they cannot be passed
        // in.
        EXPECT_GT(Vec3::Dot(wound, (a + b + c) / 3.0f - inside), 0.0f)
            << "triangle " << i / 3 << " faces inward";
    }
}

TEST(MeshBuilderTest, EveryPrimitiveIsClosedWithOutwardFlatFaces) {
    const Color c = Color::white();
    struct Case {
        std::string name;
        std::function<void(MeshBuilder&)> build;
        Vec3 lo, hi;
    };
    // The bounds also fix what the sizes mean: the capsule's 3 is its whole height including the
    // round ends, giving 1.5 either way, while the sphere's 2 is a radius.
    const Case cases[] = {
        {"box",
         [&](MeshBuilder& b) {
             b.Box({2, 4, 6}, c);
         },
         {-1, -2, -3},
         {1, 2, 3}},
        {"bevel box",
         [&](MeshBuilder& b) {
             b.BevelBox({2, 2, 2}, 0.3f, c);
         },
         {-1, -1, -1},
         {1, 1, 1}},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder(1, 3, 8, c); }, {-1, -1.5f, -1}, {1, 1.5f, 1}},
        {"cone", [&](MeshBuilder& b) { b.Cone(1, 2, 6, c); }, {-1, -1, -1}, {1, 1, 1}},
        {"capsule",
         [&](MeshBuilder& b) { b.Capsule(0.5f, 3, 8, c); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f}},
        {"sphere", [&](MeshBuilder& b) { b.Sphere(2, 8, 5, c); }, {-2, -2, -2}, {2, 2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MeshBuilder b;
        k.build(b);
        const Mesh m = b.ToMesh();
        // Every shape here is centred on the origin, so the origin serves as the inside point.
        ExpectOutwardFlatFaces(m, Vec3::zero());
        // The extreme points reach the asked size (polygons may stay inside a round outline).
        const Vec3 lo = m.GetBounds().min(), hi = m.GetBounds().max();
        EXPECT_NEAR(lo.y, k.lo.y, 1e-4f);
        EXPECT_NEAR(hi.y, k.hi.y, 1e-4f);
        EXPECT_GE(lo.x, k.lo.x - 1e-4f);
        EXPECT_LE(hi.x, k.hi.x + 1e-4f);
    }
}

TEST(MeshBuilderTest, BoxHasSixFlatColouredFacesWithTheirOwnVertices) {
    // The colours follow the order right, left, up, down, forward, back, the same as faceNormals
    // below, so one index serves both.
    MeshBuilder::FaceColors colors{Color::red(),    Color::green(),    Color::blue(),
                                   Color::yellow(), Color(1, 0, 1, 1), Color(0, 1, 1, 1)};
    const Mesh m = MeshBuilder().Box({1, 1, 1}, colors).ToMesh();
    EXPECT_EQ(m.TriangleCount(), 12u);
    // 12 triangles of 3 corners each, with no vertex shared even between the two triangles of one
    // face.
    EXPECT_EQ(m.VertexCount(), 36u);
    const Vec3 faceNormals[] = {Vec3::right(), Vec3::left(),    Vec3::up(),
                                Vec3::down(),  Vec3::forward(), Vec3::back()};
    for (size_t v = 0; v < m.VertexCount(); ++v) {
        int face = -1;
        for (int f = 0; f < 6; ++f)
            if (Vec3::Dot(m.normals[v], faceNormals[f]) > 0.999f) face = f;
        // -1 means the normal lies along no axis; this must stop the test before face is used as
        // an index.
        ASSERT_GE(face, 0);
        EXPECT_EQ(m.colors[v], colors[static_cast<size_t>(face)]);
    }
}

TEST(MeshBuilderTest, MergedPartsKeepTheirPlacementColourAndOutwardFacesEvenWhenMirrored) {
    MeshBuilder part;
    part.Cone(0.5f, 1, 5, Color::red());
    MeshBuilder b;
    b.Box({1, 1, 1}, Color::blue(), MeshBuilder::At({10, 0, 0}));
    // The scale of -1 in x reverses the winding, so Append has to restore it. The uneven scale
    // also changes the slope of the sides, so the normals must be adjusted to match.
    const Mat4 mirrored = MeshBuilder::At({-10, 0, 0}, Quat::Euler(0, 0, 30), {-1, 2, 1});
    b.Append(part, mirrored);
    const Mesh m = b.ToMesh();
    // The merged mesh is not convex as a whole, so it is split by colour into two convex solids,
    // each checked around its own centre.
    Mesh boxPart, conePart;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Mesh& into = m.colors[m.indices[i]] == Color::blue() ? boxPart : conePart;
        for (int k = 0; k < 3; ++k) {
            // Every corner is copied as a new vertex, so the indices simply count up.
            into.indices.push_back(static_cast<uint32_t>(into.vertices.size()));
            into.vertices.push_back(m.vertices[m.indices[i + k]]);
            into.normals.push_back(m.normals[m.indices[i + k]]);
            into.colors.push_back(m.colors[m.indices[i + k]]);
        }
    }
    ExpectOutwardFlatFaces(boxPart, {10, 0, 0});
    ExpectOutwardFlatFaces(conePart, mirrored.MultiplyPoint3x4(Vec3::zero()));
    // The tolerance is wide because the cone's reach depends on its tilt, its scale and where its
    // five corners fall; the unturned box below is exact at 10 + 0.5.
    EXPECT_NEAR(m.GetBounds().min().x, -10.0f - 1.0f, 0.6f);
    EXPECT_NEAR(m.GetBounds().max().x, 10.5f, 1e-4f);
}

TEST(MeshBuilderTest, PlaneFacesUpInTheAskedNumberOfCells) {
    const Mesh m = MeshBuilder().Plane({4, 2}, Color::green(), Mat4::Identity(), 3).ToMesh();
    // 3 cells each way make 9 squares of two triangles.
    EXPECT_EQ(m.TriangleCount(), 18u);
    // A plane has no inside, so a point below it stands in and makes upward the outward side.
    ExpectOutwardFlatFaces(m, {0, -1, 0});
    EXPECT_NEAR(m.GetBounds().size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(m.GetBounds().size().z, 2.0f, 1e-5f);
}

}  // namespace

namespace {
TEST(MeshBuilderTest, OnlyUndersidesAtTheGroundAreDropped) {
    // A box standing on the ground at y = 0 and one floating above it, each 12 triangles.
    MeshBuilder b;
    b.Box(Vec3::one(), Color::red(), MeshBuilder::At(Vec3(0, 0.5f, 0)));
    b.Box(Vec3::one(), Color::blue(), MeshBuilder::At(Vec3(3, 2.0f, 0)));
    // The limit lies just above the first box's underside at 0 and well below the second's at 2 -
    // 0.5 = 1.5.
    b.DropUndersidesAt(0.01f);
    const Mesh m = b.ToMesh();
    // 24 triangles less the two of the grounded underside.
    ASSERT_EQ(m.TriangleCount(), 22u);
    ASSERT_EQ(m.vertices.size(), m.normals.size());
    int downward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        if (m.normals[m.indices[i]].y < -0.99f) {
            ++downward;
            EXPECT_GT(m.vertices[m.indices[i]].y, 1.0f) << "only the floating box keeps its underside";
        }
    }
    // The two triangles of the floating underside must still be there, which also shows that the
    // height check above ran.
    EXPECT_EQ(downward, 2);
}
}  // namespace
