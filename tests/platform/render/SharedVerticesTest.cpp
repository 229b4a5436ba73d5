/*
 * Checks that welding a mesh shares equal corners without changing any triangle. The tests build
 * meshes on the CPU with MeshBuilder, pass them through SharedVertices::Weld, and compare both
 * sides corner by corner through their indices, since the vertex numbering may differ. Corners may
 * merge only if position, colour and bone all agree.
 */
#include "render/SharedVertices.h"

#include <gtest/gtest.h>

#include <string>

#include "render/MeshBuilder.h"

namespace {

// Every triangle of `welded` has the same corners, in the same order and winding, with the same
// colours, as the same triangle of `built`.
void ExpectSameTriangles(const Mesh& built, const Mesh& welded) {
    // These sizes are asserted first because the loop uses one counter for both index lists and
    // reads a colour for each vertex.
    ASSERT_EQ(welded.indices.size(), built.indices.size());
    ASSERT_EQ(welded.colors.size(), welded.vertices.size());
    for (size_t i = 0; i < built.indices.size(); ++i) {
        // Stops before an index past the end would be used to read the vertex and colour lists.
        ASSERT_LT(welded.indices[i], welded.vertices.size());
        EXPECT_EQ(welded.vertices[welded.indices[i]], built.vertices[built.indices[i]]) << "corner " << i;
        EXPECT_TRUE(welded.colors[welded.indices[i]] == built.colors[built.indices[i]]) << "corner " << i;
    }
}

TEST(SharedVerticesTest, CornersThatAgreeAreSentOnceAndEveryFaceKeepsItsCornersAndColour) {
    // Six different colours, so no two faces agree at a shared corner and nothing can merge.
    const MeshBuilder::FaceColors faces{Color::red(),  Color::green(), Color::blue(),
                                        Color::white(), Color::black(), Color(0.5f, 0.5f, 0.5f)};
    struct Case {
        std::string name;
        MeshBuilder built;
        // The number expected after welding: 8 corners for a plain box, 6 x 4 = 24 when each face
        // has its own colour, 11 x 11 = 121 points for 10 x 10 cells, and 8 + 8 = 16 for two boxes
        // whose touching corners differ in colour.
        size_t vertices;
    } cases[] = {
        {"box of one colour", MeshBuilder().Box(Vec3(1, 2, 3), Color::red()), 8},
        {"box coloured per face keeps a corner per face", MeshBuilder().Box(Vec3(1, 2, 3), faces), 24},
        {"grid of 10 x 10 cells", MeshBuilder().Plane(Vec2(10, 10), Color::blue(), Mat4::Identity(), 10), 121},
        {"two boxes that touch share nothing but equal corners",
         MeshBuilder().Box(Vec3::one(), Color::red()).Box(Vec3::one(), Color::blue(), MeshBuilder::At(Vec3(1, 0, 0))),
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh built = c.built.ToMesh();
        const Mesh welded = SharedVertices::Weld(built);
        EXPECT_EQ(welded.vertices.size(), c.vertices);
        // A box corner belongs to three faces that point different ways, so eight shared vertices
        // could not hold a normal for each face.
        EXPECT_TRUE(welded.normals.empty());
        ExpectSameTriangles(built, welded);
    }
}

TEST(SharedVerticesTest, CornersBoundToDifferentBonesStaySeparate) {
    Mesh m = MeshBuilder().Box(Vec3::one(), Color::white()).ToMesh();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        // The front half of the faces to bone 0, the rest to bone 1: corners at the same place differ.
        const uint16_t bone = i < m.vertices.size() / 2 ? 0 : 1;
        // The first slot carries the full weight, so comparing slot 0 below is enough to tell the
        // bones apart.
        m.boneIndices.push_back({bone, 0, 0, 0});
        m.boneWeights.push_back(Vec4(1, 0, 0, 0));
    }
    const Mesh welded = SharedVertices::Weld(m);
    ASSERT_EQ(welded.boneIndices.size(), welded.vertices.size());
    ASSERT_EQ(welded.boneWeights.size(), welded.vertices.size());
    // The same one-colour box without bones welds to 8 vertices; more than that means the bones
    // kept some corners apart.
    EXPECT_GT(welded.vertices.size(), 8u);
    for (size_t i = 0; i < m.indices.size(); ++i)
        EXPECT_EQ(welded.boneIndices[welded.indices[i]][0], m.boneIndices[m.indices[i]][0]) << "corner " << i;
}

}  // namespace
