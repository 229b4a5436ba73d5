#include <gtest/gtest.h>

#include "game/arms/Arm.h"
#include "support/PlayerWorld.h"

// Dizor's hands on a held arm: a fire arm is gripped with both hands and aimed through the upper
// body's layer, which drops away while he runs forward or swings.
TEST(ArmGrip, AFireArmIsGrippedWithBothHandsAndItsAimLayerFollowsRunningAndSwinging) {
    PlayerWorld w;
    SceneObject& obj = w.scene.CreateObject("Gun");
    Arm& arm = obj.AddComponent<Arm>();
    arm.LeftIKTransform = Ref<Transform>(obj.CreateChild("Grip").transform());
    w.arms->currentArm = Ref<Arm>(arm);
    const int aim = w.anim->GetLayerIndex("Aim Layer");
    ASSERT_GE(aim, 0);
    struct Case {
        UIType layout;
        float fb;
        bool attacking, noIK;
        bool both;
        float weight;
    };
    const Case cases[] = {
        {UIType::FireArm, 0.8f, false, false, true, 1.0f},
        {UIType::FireArm, 0.9f, false, false, true, 0.0f},
        {UIType::Sniper, 0.0f, false, false, true, 1.0f},
        {UIType::FireArm, 0.0f, true, false, true, 0.0f},
        {UIType::FireArm, 0.0f, false, true, false, -1.0f},
        {UIType::AttackArm, 0.0f, false, false, false, -1.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        arm.uiType = c.layout;
        w.arms->NoIK = c.noIK;
        w.input->HoldingAttack = c.attacking;
        w.anim->SetFloat("FB", c.fb);
        w.anim->SetBool("Both", !c.both);
        w.anim->SetLayerWeight(aim, 0.5f);
        w.arms->OnAnimatorIK(0);
        EXPECT_EQ(w.anim->GetBool("Both"), c.both);
        EXPECT_FLOAT_EQ(w.anim->GetLayerWeight(aim), c.weight < 0 ? 0.5f : c.weight);
    }
}
