#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "animation/AnimatorController.h"

namespace {
// Sets the right hand's goal in every IK pass, as the game's arm holder does.
struct HandGoal : Component {
    Vec3 target;
    Quat rotation = Quat::identity();
    float weight = 1.0f;
    bool active = true;
    int passes = 0;
    int lastLayer = -1;
    void OnAnimatorIK(int layer) override {
        ++passes;
        lastLayer = layer;
        if (!active) return;
        Animator* anim = GetComponent<Animator>();
        anim->SetIKPosition(AvatarIKGoal::RightHand, target);
        anim->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        anim->SetIKRotation(AvatarIKGoal::RightHand, rotation);
        anim->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
    }
};

std::shared_ptr<AnimatorController> IdleWithIK() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorControllerLayer& base = c->AddLayer("Base");
    base.iKPass = true;
    base.AddState("Idle", HoldClip("idle", "Spine", 0));
    return c;
}
}  // namespace

class HandIK : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        rig = std::make_unique<Rig>(scene);
        anim = &rig->root->AddComponent<Animator>(IdleWithIK());
        anim->SetIKChain(AvatarIKGoal::RightHand, *rig->shoulder, *rig->elbow, *rig->hand, Vec3::down());
        goal = &rig->root->AddComponent<HandGoal>();
    }
    Vec3 Shoulder() const { return rig->shoulder->transform().position(); }
    Vec3 Elbow() const { return rig->elbow->transform().position(); }
    Vec3 Hand() const { return rig->hand->transform().position(); }

    std::unique_ptr<Rig> rig;
    Animator* anim = nullptr;
    HandGoal* goal = nullptr;
};

TEST_F(HandIK, ReachesAReachableGoalKeepingBoneLengths) {
    // The arm starts straight out along x; each goal needs a real bend.
    for (const Vec3& offset : {Vec3(0.2f, -0.3f, 0.1f), Vec3(0.1f, 0.2f, 0.35f), Vec3(-0.2f, 0.0f, 0.3f)}) {
        goal->target = Shoulder() + offset;
        goal->rotation = Quat::Euler(0, 45, 0);
        Frames(1);
        ExpectVec(Hand(), goal->target, 1e-3f);
        EXPECT_NEAR(Vec3::Distance(Shoulder(), Elbow()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(Elbow(), Hand()), 0.3f, 1e-4f);
        EXPECT_LT(Quat::Angle(rig->hand->transform().rotation(), goal->rotation), 0.1f);
    }
    EXPECT_EQ(goal->lastLayer, 0);
}

TEST_F(HandIK, StretchesTowardAnUnreachableGoal) {
    goal->target = Shoulder() + Vec3(1.0f, 1.0f, 2.0f);
    Frames(1);
    const Vec3 toGoal = (goal->target - Shoulder()).Normalized();
    ExpectVec(Hand(), Shoulder() + toGoal * 0.6f, 1e-3f);
    // The elbow lies on the straight line too, but for the hair of bend the solver keeps.
    ExpectVec(Elbow(), Shoulder() + toGoal * 0.3f, 1e-2f);
}

TEST_F(HandIK, WeightsBlendAndGoalsLastOnePass) {
    goal->active = false;
    Frames(1);
    const Vec3 rest = Hand();
    goal->target = Shoulder() + Vec3(0.0f, -0.4f, 0.2f);
    goal->weight = 0.5f;
    goal->active = true;
    Frames(1);
    // Half weight aims at the point halfway between the animated hand and the goal.
    ExpectVec(Hand(), Vec3::Lerp(rest, goal->target, 0.5f), 1e-3f);
    // Nobody sets a goal in the next pass: the hand goes back to the animated pose.
    goal->active = false;
    Frames(1);
    ExpectVec(Hand(), rest, 1e-4f);
    EXPECT_EQ(goal->passes, 3);
}
