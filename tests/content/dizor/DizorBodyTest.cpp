/*
 * Checks what the body builders produce: the animated Dizor, the rag doll, the two lying poses and
 * the seated mesh. Bones are found by name and compared with the DizorSkeleton table, whose names
 * and parents must agree across all the jointed forms so that a pose can be carried from one to
 * another. Shape is judged from mesh bounds, which are recalculated before they are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/DizorFixture.h"
#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/dizor/DizorSkeleton.h"
#include "geometry/Mesh.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
// The names the player, rag-doll and arm code look up, and the joints a pose copy walks through.
const char* const kGameBones[] = {"Root_M",    "Spine1_M",   "Chest_M", "Neck_M",       "Head_M",
                                  "HeadEnd_M", "Shoulder_R", "Elbow_R", "Wrist_R",      "Shoulder_L",
                                  "Elbow_L",   "Wrist_L",    "Hip_R",   "Knee_R",       "Ankle_R",
                                  "Hip_L",     "Knee_L",     "Ankle_L", "RightHandPos", "LeftHandPos"};

using DizorBodyTest = DizorFixture;

TEST_F(DizorBodyTest, BodyHasEveryBoneTheGameFindsWithTheRootDirectlyUnderDizor) {
    for (const char* name : kGameBones)
        EXPECT_NE(dizor->FindDeep(name), nullptr) << name;
    ASSERT_TRUE(body.rootBone);
    // Root_M has to be a direct child, since paths to the bones start from the body's own object.
    EXPECT_EQ(body.rootBone->Parent(), dizor);
    EXPECT_EQ(body.rightHandPos->sceneObject().name, "RightHandPos");
    EXPECT_EQ(body.animator.get(), dizor->GetComponent<Animator>());
    EXPECT_TRUE(body.animator->applyRootMotion);
}

TEST_F(DizorBodyTest, StandsAboutOnePointEightTallOnHisOriginFacingForward) {
    // The animator needs some time to put the bones into the standing pose before the skin is
    // baked.
    Run(0.1f);
    Mesh posed;
    body.skin->BakeMesh(posed);
    posed.RecalculateBounds();
    const Bounds b = posed.GetBounds();
    EXPECT_NEAR(b.min().y, 0.0f, 0.02f);
    EXPECT_NEAR(b.max().y, 1.8f, 0.06f);
    // His nose and toes are on the +z side.
    EXPECT_GT(BoneWorld("Toes_R").z, BoneWorld("Ankle_R").z);
    // Facing +z with y up, his right side is at +x; a mirrored skeleton would fail here.
    EXPECT_GT(BoneWorld("Shoulder_R").x, 0.0f);
}

TEST_F(DizorBodyTest, EveryVertexIsSkinnedWhollyToOneBone) {
    const Mesh& m = *body.skin->sharedMesh;
    ASSERT_EQ(m.boneIndices.size(), m.vertices.size());
    // One bind pose for each bone, so an index within bindPoses is also a valid index into the
    // skeleton table.
    ASSERT_EQ(m.bindPoses.size(), DizorSkeleton::Bones().size());
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        // A full first weight leaves nothing for other influences, which is why just the first
        // bone index is checked below.
        ASSERT_EQ(m.boneWeights[v].x, 1.0f);
        ASSERT_LT(m.boneIndices[v][0], m.bindPoses.size());
    }
}

TEST_F(DizorBodyTest, RagPrefHasTheSameBonesEachWithABodyAndItsMarkers) {
    SceneObject& rag = scene.Instantiate(DizorRagPref(), Vec3(5, 0, 0));
    for (const char* name : kGameBones)
        EXPECT_NE(rag.FindDeep(name), nullptr) << name;
    for (const char* name : {"Front", "Back"})
        EXPECT_NE(rag.FindDeep(name), nullptr) << name;
    // A sample of the jointed bones, taking one side of each limb pair: the right shoulder but the
    // left elbow, the right hip but the left knee.
    for (const char* name :
         {"Root_M", "Spine1_M", "Chest_M", "Head_M", "Shoulder_R", "Elbow_L", "Hip_R", "Knee_L", "Ankle_R"}) {
        SceneObject* bone = rag.FindDeep(name);
        ASSERT_NE(bone, nullptr);
        EXPECT_NE(bone->GetComponent<RigidBody>(), nullptr) << name;
        EXPECT_NE(bone->GetComponent<Collider>(), nullptr) << name;
    }
    // A copy of the animated pose reaches every bone: same names below the same parents.
    for (const auto& b : DizorSkeleton::Bones()) {
        // A negative parent marks the root, which has no entry to look up in the table.
        if (b.parent < 0) continue;
        SceneObject* o = rag.FindDeep(b.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Parent()->name, DizorSkeleton::Bones()[b.parent].name);
    }
    EXPECT_FALSE(rag.GetComponentsInChildren<MeshRenderer>().empty());
}

TEST_F(DizorBodyTest, LyingPosesAreTheFirstFramesOfTheirGetUps) {
    // `trigger` starts the get-up that begins from the lying pose chosen by `faceDown`.
    struct Case {
        bool faceDown;
        const char* trigger;
    };
    for (Case c : {Case{true, "GetUpFF"}, Case{false, "GetUpFB"}}) {
        SceneObject& other = scene.CreateObject(c.trigger);
        DizorBodyParts parts = BuildDizorBody(other);
        SceneObject& pose = BuildLyingPose(other, c.faceDown);
        EXPECT_EQ(pose.name, c.faceDown ? "FFpose" : "FBpose");
        EXPECT_FALSE(pose.activeSelf());
        Transform* poseRoot = pose.transform().Find("Root_M");
        ASSERT_NE(poseRoot, nullptr);
        parts.animator->SetTrigger(c.trigger);
        // The step is just long enough for the trigger to take effect; a longer one would carry
        // the clip away from its first frame.
        loop.Step(scene, 1e-4f);
        for (const auto& b : DizorSkeleton::Bones()) {
            // The full path leads to the animated bone itself, whereas a search by name could meet
            // the bone of the same name in the lying pose.
            const Transform& animated =
                *other.transform().Find(DizorSkeleton::PathOf(DizorSkeleton::IndexOf(b.name)));
            const Transform& lying = poseRoot->sceneObject().FindDeep(b.name)->transform();
            EXPECT_LT(Quat::Angle(animated.localRotation(), lying.localRotation()), 1.0f)
                << c.trigger << " " << b.name;
            // Local rotations alone would miss a root at the wrong height or offset, so the world
            // positions must agree within 1 cm as well.
            EXPECT_LT(Vec3::Distance(animated.position(), lying.position()), 0.01f)
                << c.trigger << " " << b.name;
        }
        // Face down his chest looks at the ground; on his back, at the sky.
        const Vec3 chestForward = poseRoot->sceneObject().FindDeep("Chest_M")->transform().forward();
        // The sign folds both cases into one check: face down, forward.y is near -1 and is kept;
        // on his back it is near +1 and becomes -1. The bound of -0.9 allows a tilt of about 25
        // degrees.
        EXPECT_LT(chestForward.y * (c.faceDown ? 1.0f : -1.0f), -0.9f) << c.trigger;
    }
}

TEST_F(DizorBodyTest, RidingDizorIsOnePlainSeatedMesh) {
    SceneObject& seat = scene.CreateObject("Scooter");
    SceneObject& riding = BuildRidingDizor(seat);
    EXPECT_EQ(riding.name, "RidingDizor");
    auto* r = riding.GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    r->mesh->RecalculateBounds();
    const Bounds b = r->mesh->GetBounds();
    // Seated he is shorter than standing, and his knees reach forward.
    EXPECT_LT(b.max().y, 1.0f);
    EXPECT_GT(b.max().z, 0.35f);
    // No bone indices means the seated figure is not skinned, so a plain MeshRenderer can draw it.
    EXPECT_TRUE(r->mesh->boneIndices.empty());
}
}  // namespace
