/*
 * Checks two symmetries of the humanoid rig by building one stride and comparing world positions
 * bone by bone: scaling the proportions must scale the pose, and mirroring it must swap its sides.
 */
#include <gtest/gtest.h>

#include "content/humanoid/HumanoidGait.h"
#include "content/humanoid/HumanoidPose.h"
#include "content/humanoid/HumanoidRig.h"
#include "support/ExpectNear.h"

namespace {
// Left and right get different angles, so a mirror that changed nothing would be noticed. Ground
// comes last because the height of the feet depends on all the joints set before it.
HumanoidPose Stride(const HumanoidRig& rig) {
    HumanoidPose p(rig);
    p.Hips(6.0f, 10.0f, 3.0f);
    p.Spine(12.0f, -8.0f);
    p.Leg('R', 30.0f, 5.0f, 40.0f, 10.0f);
    p.Leg('L', -10.0f, 2.0f, 5.0f, -5.0f);
    p.Arm('R', -20.0f, 10.0f, 30.0f);
    p.Arm('L', 35.0f, 8.0f, 50.0f, 15.0f);
    p.Ground();
    return p;
}

TEST(HumanoidRigTest, AScaledRigPosesTheSameShapeAtItsScaleWithTheFeetStillOnTheGround) {
    const HumanoidRig person, giant(HumanoidProportions().Scaled(2.5f));
    const HumanoidPose small = Stride(person), big = Stride(giant);
    EXPECT_NEAR(small.FootBottom(), 0.0f, 1e-4f);
    EXPECT_NEAR(big.FootBottom(), 0.0f, 1e-4f);
    const HumanoidRig::WorldPose a = small.World(), b = big.World();
    for (size_t i = 0; i < person.Bones().size(); ++i) {
        SCOPED_TRACE(person.Bones()[i].name);
        ExpectNear(b.position[i], a.position[i] * 2.5f, 1e-3f);
    }
    // A gait timed to its speed keeps the same cadence at any size: the cycle grows with the legs.
    const HumanoidGait walk = HumanoidGait::Walk();
    // The giant walks at 2.5 times 1.4, which is 3.5, and must take as long for a cycle as the
    // person at 1.4.
    EXPECT_NEAR(walk.Period(giant, 2.5f * 1.4f), walk.Period(person, 1.4f), 1e-3f);
}

TEST(HumanoidRigTest, AMirroredPoseIsTheSameMotionOnTheOtherSide) {
    const HumanoidRig rig;
    const HumanoidPose p = Stride(rig);
    const HumanoidRig::WorldPose w = p.World(), m = p.Mirrored().World();
    for (const char* bone : {"Ankle_R", "Wrist_R", "Toes_R", "Elbow_R"}) {
        std::string other = bone;
        // Swaps the side letter at the end of the name: Ankle_R becomes Ankle_L.
        other.back() = 'L';
        const Vec3 a = w.position[rig.IndexOf(bone)], b = m.position[rig.IndexOf(other)];
        SCOPED_TRACE(bone);
        // The mirror plane is x = 0, so only x changes sign: a right wrist at x = 0.3 must match a
        // left one at -0.3.
        ExpectNear(b, Vec3(-a.x, a.y, a.z), 1e-4f);
    }
}
}  // namespace
