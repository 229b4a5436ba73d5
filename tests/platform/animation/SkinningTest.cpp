/*
 * Bends a small mesh on two bones and checks that the baked vertices, the renderer's own skinned
 * mesh and the GPU bone palette agree. Limb takes its bind poses from where the bones stand when
 * it is built, so a test builds it first, then turns a bone, then bakes. Results are in the
 * renderer's space, which leaves the root's placement out of them. Tests that edit the mesh's
 * arrays in place call MarkChanged before the next bake. The plan tests check how vertices are
 * sorted by bone ahead of skinning, and one test covers the skeleton helpers without a mesh.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "AnimationFixture.h"
#include "animation/AnimatorController.h"
#include "animation/Skeleton.h"
#include "animation/SkinPlan.h"
#include "animation/SkinnedMeshRenderer.h"

namespace {
// Two bones along x: the upper at the origin and the lower at (1, 0, 0), four vertices on them.
struct Limb {
    // The objects are made through the scene and Limb frees none of them, so the scene has to
    // outlive it.
    SceneObject* root;
    SceneObject* upper;
    SceneObject* lower;
    SkinnedMeshRenderer* skin;
    std::shared_ptr<Mesh> mesh;

    explicit Limb(Scene& scene) {
        root = &scene.CreateObject("Limb");
        upper = &root->CreateChild("Upper");
        lower = &upper->CreateChild("Lower");
        lower->transform().SetLocalPosition({1, 0, 0});
        mesh = std::make_shared<Mesh>();
        // Vertices 1 and 3 rest on the same spot and differ only in their weights, so when they
        // part after a bend, the weights alone are the cause. Vertex 2 sits 0.2 off the axis to
        // show that the bone's turn is applied, not just its shift.
        mesh->vertices = {{0.5f, 0, 0}, {1.5f, 0, 0}, {1.5f, 0.2f, 0}, {1.5f, 0, 0}};
        mesh->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        // Slots with weight 0 still name bone 0; they add nothing to the sum.
        mesh->boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
        mesh->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
        mesh->RecalculateBounds();
        skin = &root->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = mesh;
        skin->bones = {Ref<SceneObject>(upper), Ref<SceneObject>(lower)};
        // Needs the bone list filled and Lower already at (1, 0, 0). If a bone were turned before
        // this call, the turned pose would count as rest and the vertices would not move.
        skin->ComputeBindPoses();
    }
};
}  // namespace

using Skinning = AnimationTest;

TEST_F(Skinning, BakeFollowsTheBonesInTheRenderersSpace) {
    Limb limb(scene);
    limb.root->transform().SetPosition({10, 0, 5});  // the object's own placement is not baked in
    // Vertex 1 lies 0.5 along the lower bone, so a quarter turn about (1, 0, 0) takes it to (1,
    // 0.5, 0). Vertex 2, at (0.5, 0.2) from the joint, goes to (-0.2, 0.5) from it. Vertex 3 is
    // the mean of (1.5, 0, 0) and (1, 0.5, 0).
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    Mesh baked;
    limb.skin->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), 4u);
    ExpectVec(baked.vertices[0], {0.5f, 0, 0});
    ExpectVec(baked.vertices[1], {1, 0.5f, 0});
    ExpectVec(baked.vertices[2], {0.8f, 0.5f, 0});
    ExpectVec(baked.vertices[3], {1.25f, 0.25f, 0});  // half on each bone
    // Normals turn with the bone but take no shift from it: up becomes -x.
    ExpectVec(baked.normals[1], {-1, 0, 0});
    EXPECT_EQ(baked.indices, limb.mesh->indices);
    EXPECT_EQ(baked.uvs.size(), 4u);
    // A plain mesh: no skinning data left to apply twice.
    EXPECT_TRUE(baked.boneIndices.empty());
    EXPECT_TRUE(baked.bindPoses.empty());
    EXPECT_TRUE(baked.GetBounds().Contains({1, 0.5f, 0}));
}

TEST_F(Skinning, RebakingKeepsTheTrianglesAndFollowsAChangedSource) {
    Limb limb(scene);
    limb.mesh->colors = {Color::white(), Color::white(), Color::white(), Color::white()};
    Mesh baked;
    limb.skin->BakeMesh(baked);
    // Only the pose changes between these two bakes, so the triangles and colours already in the
    // target have to survive the second one.
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[1], {1, 0.5f, 0});
    EXPECT_EQ(baked.indices, limb.mesh->indices);
    EXPECT_EQ(baked.colors.size(), 4u);

    // The source edited in place (and marked so) reaches the next bake; so does a new source.
    limb.mesh->colors[2] = Color(1, 0, 0, 1);
    // The list shrinks from six indices to three, so a leftover tail from the earlier bake would
    // show.
    limb.mesh->indices = {0, 1, 2};
    limb.mesh->MarkChanged();
    limb.skin->BakeMesh(baked);
    EXPECT_EQ(baked.colors[2], Color(1, 0, 0, 1));
    EXPECT_EQ(baked.indices, (std::vector<uint32_t>{0, 1, 2}));
    auto other = std::make_shared<Mesh>(*limb.mesh);
    // The copy differs from the edited mesh in its index order alone, and MarkChanged is not
    // called on it: replacing sharedMesh must be enough for the bake to notice.
    other->indices = {2, 1, 0};
    limb.skin->sharedMesh = other;
    limb.skin->BakeMesh(baked);
    EXPECT_EQ(baked.indices, (std::vector<uint32_t>{2, 1, 0}));
    // Into another mesh, everything is written.
    Mesh second;
    // The source is unchanged since the last bake but this target is empty, so what can be skipped
    // depends on the target as well as on the source.
    limb.skin->BakeMesh(second);
    EXPECT_EQ(second.indices, other->indices);
    EXPECT_EQ(second.colors.size(), 4u);
}

TEST_F(Skinning, BakeMatchesTheDrawnPoseVertexForVertex) {
    Limb limb(scene);
    auto bend = std::make_shared<AnimationClip>("bend", 1.0f, true);
    bend->AddRotationKey("Lower", 0.0f, Quat::Euler(0, 0, 0));
    // The chain turns about x, y and z together, so matrices multiplied in the wrong order cannot
    // give the right pose by luck, as they could with a single axis.
    bend->AddRotationKey("Lower", 1.0f, Quat::Euler(30, 0, 120));
    bend->AddRotationKey("Upper", 0.0f, Quat::Euler(0, 20, 0));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Bend", bend);
    limb.root->AddComponent<Animator>(c);
    // Moves and turns the object so that its own space and world space differ; a missing or
    // doubled root transform would then break the comparison below.
    limb.root->transform().SetPositionAndRotation({3, 1, 2}, Quat::Euler(0, 40, 0));
    Frames(37);

    Mesh baked;
    limb.skin->BakeMesh(baked);
    const Mesh& cpu = limb.skin->SkinnedMesh();
    // The CPU result is fetched before this switch; the palette is asked for only after the switch
    // and PrepareForDraw.
    limb.skin->skinOnGpu = true;
    limb.skin->PrepareForDraw();
    const std::vector<Mat4>* palette = limb.skin->BonePalette();
    ASSERT_NE(palette, nullptr);
    const Mat4& toWorld = limb.root->transform().localToWorldMatrix();
    for (size_t v = 0; v < limb.mesh->VertexCount(); ++v) {
        ExpectVec(baked.vertices[v], cpu.vertices[v], 1e-6f);
        // What the GPU would draw: the palette blend in world space.
        Vec3 gpu;
        // The weights of each vertex sum to 1, so the weighted points add up to the position with
        // no division. Vertex 3 takes half from each bone and nothing from slots 2 and 3.
        for (int k = 0; k < 4; ++k)
            gpu += (*palette)[limb.mesh->boneIndices[v][k]].MultiplyPoint3x4(limb.mesh->vertices[v]) *
                   limb.mesh->boneWeights[v][k];
        ExpectVec(toWorld.MultiplyPoint3x4(baked.vertices[v]), gpu, 1e-4f);
    }
    // The drawn box holds every posed vertex.
    Bounds box = limb.skin->WorldBounds();
    box.Expand(1e-4f);  // vertices on the box's faces, give or take rounding
    for (const Vec3& v : baked.vertices)
        EXPECT_TRUE(box.Contains(toWorld.MultiplyPoint3x4(v)));
}

TEST_F(Skinning, BakeReplacesTheTargetInPlace) {
    Limb limb(scene);
    Mesh baked;
    // The target starts with more vertices than the source and with colours the source lacks. Both
    // must go, or the arrays would differ in length.
    baked.vertices.assign(50, Vec3(9, 9, 9));
    baked.colors.assign(50, Color());
    baked.boneIndices.assign(50, {0, 0, 0, 0});
    limb.skin->BakeMesh(baked);
    EXPECT_EQ(baked.VertexCount(), 4u);
    EXPECT_TRUE(baked.colors.empty());
    EXPECT_TRUE(baked.boneIndices.empty());

    // The vertex count stays at four, so the vector has no need to reallocate and an equal address
    // shows the reuse.
    const Vec3* storage = baked.vertices.data();
    const uint64_t version = baked.version();
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, -90));
    limb.skin->BakeMesh(baked);
    EXPECT_EQ(baked.vertices.data(), storage);  // the same buffer, overwritten
    EXPECT_GT(baked.version(), version);        // and marked for upload
    ExpectVec(baked.vertices[1], {1, -0.5f, 0});
}

// The version number stands in for a count of skinning work: if it has not moved, the vertices
// were not written again.
TEST_F(Skinning, SwappedMeshIsUsedAtOnceAndUnchangedPosesAreNotSkinnedAgain) {
    Limb limb(scene);
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    const Mesh& first = limb.skin->SkinnedMesh();
    // Copied out as a number, since `first` is a reference and would show any later change on both
    // sides of the comparison.
    const uint64_t version = first.version();
    EXPECT_EQ(limb.skin->SkinnedMesh().version(), version);  // nothing moved
    limb.root->transform().SetPosition({4, 0, 0});           // moving the whole object is no new pose
    EXPECT_EQ(limb.skin->SkinnedMesh().version(), version);

    auto low = std::make_shared<Mesh>();
    // The order is the reverse of the first mesh, with the lower bone's vertex in front, and there
    // are two vertices instead of four. Data kept from the old mesh would give the wrong count or
    // place.
    low->vertices = {{1.5f, 0, 0}, {0.5f, 0, 0}};
    low->boneIndices = {{1, 0, 0, 0}, {0, 0, 0, 0}};
    low->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}};
    // Copied, not computed: the lower bone is already turned, and bind poses taken now would make
    // that turn the rest pose.
    low->bindPoses = limb.mesh->bindPoses;
    low->indices = {0, 1, 0};
    limb.skin->sharedMesh = low;
    const Mesh& second = limb.skin->SkinnedMesh();
    ASSERT_EQ(second.VertexCount(), 2u);
    ExpectVec(second.vertices[0], {1, 0.5f, 0});
    Mesh baked;
    limb.skin->BakeMesh(baked);
    EXPECT_EQ(baked.VertexCount(), 2u);
}

// FindBone accepts a path below the root or a bare name at any depth. PathOf leaves out the root's
// own name, so one path fits rigs whose roots are named differently.
TEST(SkeletonHelpers, FindPathAndCopyPose) {
    Scene scene;
    Rig a(scene, "A"), b(scene, "B");
    EXPECT_EQ(Skeleton::FindBone(*a.root, "Hips/Spine/Shoulder"), a.shoulder);
    EXPECT_EQ(Skeleton::FindBone(*a.root, "Hand"), a.hand);
    EXPECT_EQ(Skeleton::FindBone(*a.root, "Tail"), nullptr);
    EXPECT_EQ(Skeleton::PathOf(*a.root, *a.elbow), "Hips/Spine/Shoulder/Elbow");
    EXPECT_EQ(Skeleton::Collect(*a.root).size(), 7u);

    // One bone gets a rotation and another a position, so a copy that carried only one of the two
    // would fail.
    a.elbow->transform().SetLocalRotation(Quat::Euler(0, 0, 45));
    a.leg->transform().SetLocalPosition({1, 2, 3});
    b.hand->CreateChild("Finger");  // no namesake: left alone
    Skeleton::CopyPose(*a.root, *b.root);
    EXPECT_NEAR(ZAngle(*b.elbow), 45.0f, 1e-3f);
    ExpectVec(b.leg->transform().localPosition(), {1, 2, 3});
}

TEST_F(Skinning, AVertexGivenNewWeightsInPlaceFollowsThemAtTheNextBake) {
    Limb limb(scene);
    // The pose stays fixed from here on; every later move of a vertex comes from its weights.
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    Mesh baked;
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[1], {1, 0.5f, 0});
    // Wholly on the upper bone, then shared by both.
    limb.mesh->boneIndices[1] = {0, 0, 0, 0};
    limb.mesh->MarkChanged();
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[1], {1.5f, 0, 0});
    // Vertex 2 was not edited and must stay where the first bake put it.
    ExpectVec(baked.vertices[2], {0.8f, 0.5f, 0});
    limb.mesh->boneIndices[1] = {0, 1, 0, 0};
    limb.mesh->boneWeights[1] = {0.5f, 0.5f, 0, 0};
    limb.mesh->MarkChanged();
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[1], {1.25f, 0.25f, 0});
    // Vertices at one spot but on different bones part as their bones do.
    limb.mesh->boneIndices[1] = {1, 0, 0, 0};
    limb.mesh->boneWeights[1] = {1, 0, 0, 0};
    limb.mesh->boneIndices[3] = {0, 0, 0, 0};
    limb.mesh->boneWeights[3] = {1, 0, 0, 0};
    limb.mesh->MarkChanged();
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[1], {1, 0.5f, 0});
    ExpectVec(baked.vertices[3], {1.5f, 0, 0});
    limb.mesh->boneIndices[1] = {0, 1, 0, 0};
    limb.mesh->boneWeights[1] = {0.5f, 0.5f, 0, 0};
    limb.mesh->boneIndices[3] = {0, 1, 0, 0};
    limb.mesh->boneWeights[3] = {0.5f, 0.5f, 0, 0};
    limb.mesh->MarkChanged();
    // The points now span x from 0.5 to 1.25. The bake before this one had vertex 3 at x 1.5, so a
    // box kept from then would still hold (1.4, 0, 0).
    limb.skin->BakeMesh(baked);
    // The box is that of the points as they now stand.
    EXPECT_FALSE(baked.GetBounds().Contains({1.4f, 0, 0}));
    EXPECT_TRUE(baked.GetBounds().Contains({1.25f, 0.25f, 0}));
}

// A corner is one position on one bone, shared by the vertices that lie wholly on that bone there.
// Blended vertices get no corner.
TEST(SkinPlans, CornersGroupByBoneInTheOrderMetAndBlendsStandApart) {
    const Vec3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    Mesh mesh;
    // Bone 1 first met before bone 0; `a` repeated on bone 1 and also on bone 0.
    mesh.vertices = {a, b, a, c, a, c};
    mesh.boneIndices = {{1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    mesh.boneWeights = {{1, 0, 0, 0},       {1, 0, 0, 0}, {1, 0, 0, 0},
                        {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    SkinPlan plan;
    plan.For(mesh);
    ASSERT_EQ(plan.groups.size(), 2u);
    // Each group is a half-open range into corners, sorted by bone number even though bone 1 is
    // met first.
    EXPECT_EQ(std::tie(plan.groups[0].bone, plan.groups[0].begin, plan.groups[0].end), std::tuple(0, 0u, 2u));
    EXPECT_EQ(std::tie(plan.groups[1].bone, plan.groups[1].begin, plan.groups[1].end), std::tuple(1, 2u, 4u));
    ASSERT_EQ(plan.corners.size(), 4u);
    for (auto [corner, at] : {std::pair{0, b}, std::pair{1, a}, std::pair{2, a}, std::pair{3, c}})
        ExpectVec(plan.corners[corner], at);
    // Bone 0 meets b then a, giving corners 0 and 1; bone 1 meets a then c, giving 2 and 3.
    // Vertices 0 and 2 share corner 2, while vertex 4 has the same position on bone 0 and gets
    // corner 1. Vertex 3 is a blend, marked kBlends here and -1 in boneOf.
    EXPECT_EQ(plan.cornerOf, (std::vector<uint32_t>{2, 0, 2, SkinPlan::kBlends, 1, 3}));
    EXPECT_EQ(plan.boneOf, (std::vector<int>{1, 0, 1, -1, 0, 1}));
}

TEST_F(Skinning, RenderersOfOneMeshShareItsPlanUntilTheMeshChanges) {
    Limb limb(scene);
    // Holding this pointer keeps the old plan alive, so it can still be asked after the edit
    // whether it fits.
    const std::shared_ptr<const SkinPlan> first = SkinPlan::Shared(limb.mesh);
    ASSERT_TRUE(first && first->Fits(*limb.mesh));
    EXPECT_EQ(SkinPlan::Shared(limb.mesh), first);
    // A copy of the mesh is another mesh.
    auto copy = std::make_shared<Mesh>(*limb.mesh);
    copy->MarkChanged();
    EXPECT_TRUE(SkinPlan::Shared(copy)->Fits(*copy));

    // Edited in place: the next plan follows the edit, and so does the next bake.
    limb.mesh->boneIndices[3] = {1, 0, 0, 0};
    limb.mesh->boneWeights[3] = {1, 0, 0, 0};
    limb.mesh->MarkChanged();
    EXPECT_FALSE(first->Fits(*limb.mesh));
    const std::shared_ptr<const SkinPlan> edited = SkinPlan::Shared(limb.mesh);
    EXPECT_TRUE(edited->Fits(*limb.mesh));
    EXPECT_NE(edited->cornerOf[3], SkinPlan::kBlends);
    limb.lower->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    Mesh baked;
    limb.skin->BakeMesh(baked);
    ExpectVec(baked.vertices[3], {1, 0.5f, 0});
}
