/*
 * Plays the controller's states and clips on a built body and checks what comes out. Apart from
 * the first test, which reads the controller's data directly, tests set parameters on an Animator,
 * let time pass with Run, then read back states, the distance covered, bone positions or the
 * logged events. Many call Run twice: once so that blending from the previous state is over, and
 * again for the stretch that is measured. The clip speeds in DizorClips serve as the reference for
 * root motion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/DizorFixture.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/dizor/DizorAnimator.h"
#include "content/dizor/DizorClips.h"
#include "geometry/Mesh.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
using Type = AnimatorControllerParameterType;
using DizorAnimatorTest = DizorFixture;

TEST(DizorController, HasEveryParameterAndLayerTheGameSets) {
    const AnimatorController& c = *DizorAnimator::Controller();
    const std::pair<const char*, Type> expected[] = {
        {"FB", Type::Float},      {"LR", Type::Float},          {"Aim_Angle", Type::Float},
        {"onGround", Type::Bool}, {"Both", Type::Bool},         {"Hit", Type::Bool},
        {"Kick", Type::Bool},     {"GetDamage", Type::Trigger}, {"Take", Type::Trigger},
        {"Throw", Type::Trigger}, {"GetUpFB", Type::Trigger},   {"GetUpFF", Type::Trigger}};
    for (const auto& [name, type] : expected) {
        const int i = c.ParameterIndex(name);
        // Asserted before the index is used on the next line, so a missing parameter ends the test
        // with its name instead of subscripting with a negative number.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c.parameters()[i].type, type) << name;
    }
    // A bool's default is held as a float, 1 meaning true. He has to start grounded, because a
    // false onGround leads to the Fall state.
    EXPECT_EQ(c.parameters()[c.ParameterIndex("onGround")].defaultValue, 1.0f);
    const int aim = c.LayerIndex("Aim Layer");
    // Index 0 belongs to the base layer, so the aim layer must lie above it; the same check keeps
    // a negative index away from the subscript below.
    ASSERT_GT(aim, 0);
    EXPECT_EQ(c.layers[aim]->mask.bones, std::vector<std::string>{"Spine1_M"});
    EXPECT_TRUE(c.layers[0]->iKPass);
}

// Each control reaches the state it is meant to play, on the layer that plays it.
TEST_F(DizorAnimatorTest, EachParameterLeadsToItsState) {
    // With isTrigger set, the parameter is fired with SetTrigger and `value` is not read.
    struct Case {
        const char* parameter;
        bool isTrigger;
        bool value;
        const char* layer;
        const char* state;
    };
    const Case cases[] = {
        {"onGround", false, false, "Base Layer", "Fall"},    {"Kick", false, true, "Base Layer", "Kick"},
        {"GetUpFB", true, true, "Base Layer", "GetUpFB"},    {"GetUpFF", true, true, "Base Layer", "GetUpFF"},
        {"Take", true, true, "Action Layer", "Take"},        {"Throw", true, true, "Action Layer", "Throw"},
        {"GetDamage", true, true, "Action Layer", "Damage"}, {"Hit", false, true, "Action Layer", "Hit"},
        {"Both", false, true, "Aim Layer", "AimBoth"},
    };
    for (const Case& c : cases) {
        // Each case gets a body of its own, so a bool left set by one case cannot steer the next.
        SceneObject& d = scene.CreateObject(c.parameter);
        Animator& anim = *BuildDizorBody(d).animator;
        // Lets the new body settle in its default states before the parameter changes.
        Run(0.2f);
        if (c.isTrigger)
            anim.SetTrigger(c.parameter);
        else
            anim.SetBool(c.parameter, c.value);
        Run(0.3f);
        const int layer = anim.GetLayerIndex(c.layer);
        // After 0.3 seconds the blend may still be running, in which case the wanted state is the
        // next one and not yet the current one; either counts as reached.
        EXPECT_TRUE(anim.GetCurrentStateInfo(layer).IsName(c.state) ||
                    anim.GetNextStateInfo(layer).IsName(c.state))
            << c.parameter << " -> " << anim.GetCurrentStateInfo(layer).name;
    }
}

TEST_F(DizorAnimatorTest, RootMotionCoversWhatEachWalkCovers) {
    // The stick position and the velocity it should give, x to his right and z ahead.
    struct Case {
        float lr, fb;
        Vec3 velocity;
    };
    const Case cases[] = {
        {0, 1, {0, 0, DizorClips::kRunSpeed}},      {0, 0.5f, {0, 0, DizorClips::kWalkSpeed}},
        {0, -1, {0, 0, -DizorClips::kBackSpeed}},   {1, 0, {DizorClips::kStrafeSpeed, 0, 0}},
        {-1, 0, {-DizorClips::kStrafeSpeed, 0, 0}}, {0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        dizor->transform().SetPosition(Vec3::zero());
        // With no rotation his own axes match the world's, so the movement can be compared with
        // `velocity` without turning it.
        dizor->transform().SetRotation(Quat::identity());
        body.animator->SetFloat("LR", c.lr);
        body.animator->SetFloat("FB", c.fb);
        // The blend from the previous case's walk moves him at a mixed speed, so it must be over
        // before `start` is taken.
        Run(0.5f);
        const Vec3 start = dizor->transform().position();
        Run(3.0f);
        const Vec3 moved = dizor->transform().position() - start;
        const Vec3 expected = c.velocity * 3.0f;
        // The tolerance is 5 cm plus 3% of the expected distance: 10 m would allow 0.35 m, while
        // standing still allows just the 5 cm.
        EXPECT_NEAR(moved.x, expected.x, 0.05f + 0.03f * expected.Magnitude()) << c.lr << "," << c.fb;
        EXPECT_NEAR(moved.z, expected.z, 0.05f + 0.03f * expected.Magnitude()) << c.lr << "," << c.fb;
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    }
}

TEST_F(DizorAnimatorTest, DiagonalStickMovesDiagonallyAndSlowerThanTheRun) {
    body.animator->SetFloat("LR", 0.7f);
    body.animator->SetFloat("FB", 0.7f);
    Run(0.5f);
    const Vec3 start = dizor->transform().position();
    Run(2.0f);
    const Vec3 moved = dizor->transform().position() - start;
    EXPECT_NEAR(moved.x, moved.z, 0.1f * moved.z);
    // Over two seconds the diagonal must stay below 60% of the run's distance and above 80% of the
    // walk's.
    EXPECT_LT(moved.Magnitude(), DizorClips::kRunSpeed * 2.0f * 0.6f);
    EXPECT_GT(moved.Magnitude(), DizorClips::kWalkSpeed * 2.0f * 0.8f);
}

// Heel, sole or toe of one foot is always on the ground while he walks: no floating, no sinking.
TEST_F(DizorAnimatorTest, WalkingKeepsAFootOnTheGround) {
    for (float fb : {0.5f, -1.0f}) {
        body.animator->SetFloat("FB", fb);
        Run(0.5f);
        // Both are extremes, over the frames, of the lowest vertex in each frame. `lowest` finds
        // the deepest sinking; `highest` finds the frame with the most air under him, so a bound
        // on it shows that no sampled frame has both feet off the ground.
        float lowest = 1e9f, highest = -1e9f;
        Mesh posed;
        for (int frame = 0; frame < 60; ++frame) {
            Run(1.0f / 60.0f);
            // The skin is baked anew after every step, because the vertices have to follow the
            // pose of that frame.
            body.skin->BakeMesh(posed);
            float y = 1e9f;
            for (const Vec3& v : posed.vertices)
                y = std::min(y, v.y);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        EXPECT_GT(lowest, -0.025f) << fb;
        EXPECT_LT(highest, 0.025f) << fb;
    }
}

TEST_F(DizorAnimatorTest, RunLeansForwardAndKickLiftsTheKnee) {
    body.animator->SetFloat("FB", 1.0f);
    Run(1.0f);
    const Vec3 spine = BoneWorld("Neck_M") - BoneWorld("Root_M");
    // Forward over upward is the tangent of the lean, and 0.01745 turns degrees into radians: the
    // spine must tilt more than 10 degrees, a ratio of about 0.176.
    EXPECT_GT(spine.z / spine.y, std::tan(10.0f * 0.01745f));

    body.animator->SetFloat("FB", 0.0f);
    body.animator->SetBool("Kick", true);
    float highestKnee = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Run(1.0f / 60.0f);
        highestKnee = std::max(highestKnee, BoneWorld("Knee_R").y - BoneWorld("Root_M").y);
    }
    EXPECT_GT(highestKnee, -0.1f);
}

TEST_F(DizorAnimatorTest, KickComboRaisesAttackEventsOneToFourInOrder) {
    body.animator->SetBool("Kick", true);
    Run(3.0f);
    std::vector<int> ids;
    // Other events may be logged in between; the attack ids alone are kept, in the order they were
    // raised.
    for (const auto& [name, id] : log->events)
        if (name == "AttackEvent") ids.push_back(id);
    ASSERT_GE(ids.size(), 4u);
    // Three seconds may hold more than one round of the combo, so just the first four ids are
    // compared.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
    body.animator->SetBool("Kick", false);
    Run(0.5f);
    // Events from the kick that was still finishing are dropped here, so the next two seconds must
    // be silent by themselves.
    log->events.clear();
    Run(2.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(DizorAnimatorTest, ThrowLaunchesBeforeItRestartsTheWindUp) {
    body.animator->SetTrigger("Throw");
    Run(1.5f);
    std::vector<std::string> names;
    for (const auto& [name, id] : log->events)
        names.push_back(name);
    // The whole list is compared, so a repeated or additional event fails the test just as a wrong
    // order does.
    EXPECT_EQ(names, (std::vector<std::string>{"ThrowEvent", "OnThrow"}));
}

TEST_F(DizorAnimatorTest, ArmAttackSwingsRaiseAttackEventsWhileHeld) {
    body.animator->SetBool("Hit", true);
    Run(1.7f);
    int attacks = 0;
    // The condition adds 1 or 0, counting attack events whose id is at least 1.
    for (const auto& [name, id] : log->events)
        attacks += name == "AttackEvent" && id >= 1;
    EXPECT_GE(attacks, 3);
    // The upper-body layer faded in for the swing and out again after it.
    EXPECT_NEAR(body.animator->GetLayerWeight(body.animator->GetLayerIndex("Action Layer")), 1.0f, 1e-3f);
    body.animator->SetBool("Hit", false);
    Run(0.5f);
    EXPECT_EQ(body.animator->GetLayerWeight(body.animator->GetLayerIndex("Action Layer")), 0.0f);
}

TEST_F(DizorAnimatorTest, AimAngleRaisesAndLowersTheAimingArm) {
    const int aim = body.animator->GetLayerIndex("Aim Layer");
    // A layer with no weight adds nothing to the pose, so the arm would not follow the angle
    // without this.
    body.animator->SetLayerWeight(aim, 1.0f);
    auto handHeight = [&](float angle) {
        body.animator->SetFloat("Aim_Angle", angle);
        Run(0.3f);
        // Measured from the shoulder, so that movement of the whole body does not count as raising
        // the hand.
        return BoneWorld("RightHandPos").y - BoneWorld("Shoulder_R").y;
    };
    const float down = handHeight(-40.0f), level = handHeight(10.0f), up = handHeight(60.0f);
    // The arm is level at an angle of 10, not at 0.
    EXPECT_NEAR(level, 0.0f, 0.12f);
    EXPECT_LT(down, level - 0.2f);
    EXPECT_GT(up, level + 0.2f);
}
}  // namespace
