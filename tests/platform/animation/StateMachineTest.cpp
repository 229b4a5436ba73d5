/*
 * Runs small animator controllers frame by frame and checks the current state, the parameters left
 * over and the pose of the bones. Most clips hold the spine at an angle of their own, so the
 * measured angle tells which state is playing or how two are mixed. Setting a parameter only
 * stores it; transitions are taken when Frames runs. State behaviours report to one shared
 * journal, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AnimatorController.h"
#include "animation/StateMachineBehaviour.h"

namespace {
// Shared by the whole file because each animator builds its own Recorder objects, so a test has no
// instance of its own to read from.
std::vector<std::string> journal;

// Entries look like "walkSmb.enter:Walk@0" and "walkSmb.exit:Walk"; only the enter entry carries
// the layer.
struct Recorder : StateMachineBehaviour {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        journal.push_back(tag + ".enter:" + info.name + "@" + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        journal.push_back(tag + ".exit:" + info.name);
    }
};

// Idle <-> Walk on a bool, Idle -> Jump on a trigger, Jump back to Idle when it has played.
std::shared_ptr<AnimatorController> Locomotion() {
    auto c = std::make_shared<AnimatorController>("loco");
    c->AddBool("walking");
    c->AddTrigger("Jump");
    c->AddFloat("FB", 0.25f);
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    // The first state added is where the layer starts. These references are used after further
    // AddState calls, so the layer must not move its states as it grows.
    AnimatorState& idle = base.AddState("Idle", HoldClip("idle", "Spine", 0));
    AnimatorState& walk = base.AddState("Walk", HoldClip("walk", "Spine", 30));
    AnimatorState& jump = base.AddState("Jump", HoldClip("jump", "Spine", 60, 0.5f, false));
    // A duration of 0 cuts straight to the new state, so the tests can expect its full pose
    // without waiting for a blend.
    idle.AddTransition(walk).If("walking").Duration(0);
    walk.AddTransition(idle).IfNot("walking").Duration(0);
    idle.AddTransition(jump).If("Jump").Duration(0);
    // Exit time counts in clip lengths: 1.0 is the end of the 0.5 s clip. With no condition
    // attached, time alone ends the jump.
    jump.AddTransition(idle).ExitTime(1.0f).Duration(0);
    return c;
}
}  // namespace

class StateMachine : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        journal.clear();
    }
};

TEST_F(StateMachine, ParametersStartAtDefaultsAndUnknownNamesAreHarmless) {
    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(Locomotion());
    // Defaults can be read before the first frame, while the animator still reports itself as not
    // initialized.
    EXPECT_FLOAT_EQ(anim.GetFloat("FB"), 0.25f);
    EXPECT_FALSE(anim.GetBool("walking"));
    EXPECT_FALSE(anim.isInitialized());
    anim.SetFloat("NoSuch", 3.0f);
    EXPECT_FLOAT_EQ(anim.GetFloat("NoSuch"), 0.0f);
    // FB was declared as a float, yet the integer calls reach it all the same.
    anim.SetInteger("FB", 2);
    EXPECT_EQ(anim.GetInteger("FB"), 2);
    Frames(1);
    EXPECT_TRUE(anim.isInitialized());
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(StateMachine, BoolDrivesTransitionsBothWays) {
    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(Locomotion());
    // Idle, Walk and Jump hold the spine at 0, 30 and 60 degrees, so the angle confirms what the
    // state name says.
    Frames(2);
    EXPECT_NEAR(ZAngle(*rig.spine), 0.0f, 1e-3f);
    anim.SetBool("walking", true);
    Frames(2);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(ZAngle(*rig.spine), 30.0f, 1e-3f);
    Frames(30);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Walk"));  // a held bool does not restart the state
    anim.SetBool("walking", false);
    Frames(2);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(ZAngle(*rig.spine), 0.0f, 1e-3f);
}

TEST_F(StateMachine, TriggerFiresOneTransitionAndIsConsumed) {
    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(Locomotion());
    Frames(1);
    anim.SetTrigger("Jump");
    // A trigger reads as true for as long as no transition has used it.
    EXPECT_TRUE(anim.GetBool("Jump"));
    Frames(1);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(anim.GetBool("Jump"));
    // The one-shot plays out (0.5 s), returns to Idle, and stays there: the trigger was spent.
    Frames(45);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Idle"));
    Frames(60);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Idle"));

    // A trigger no transition can take yet waits: set while walking, it fires once back in Idle.
    anim.SetBool("walking", true);
    Frames(1);
    // Walk has no transition on Jump, so the trigger stays set for as long as Walk is current.
    anim.SetTrigger("Jump");
    Frames(5);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(anim.GetBool("Jump"));
    anim.SetBool("walking", false);
    // Idle is only passed through: one transition leaves Walk, and the next spends the waiting
    // trigger. The few frames leave room for both but end before the 0.5 s jump has played out.
    Frames(3);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(anim.GetBool("Jump"));
}

// A blend enters the new state when it starts and leaves the old one when it ends, so for its
// length both are active and the enter entry comes before the exit entry.
TEST_F(StateMachine, EnterAndExitNoticesInOrderAcrossABlend) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack");
    AnimatorControllerLayer& base = c->AddLayer("Base");
    AnimatorState& walk = base.AddState("Walk", HoldClip("walk", "Spine", 0));
    AnimatorState& attack = base.AddState("Attack", HoldClip("attack", "Spine", 90, 0.5f, false));
    walk.AddStateMachineBehaviour<Recorder>(std::string("walkSmb"));
    attack.AddStateMachineBehaviour<Recorder>(std::string("attackSmb"));
    base.AddAnyStateTransition(attack).If("Attack").Duration(0.1f);
    // Starts at 0.9 of the 0.5 s clip, which is 0.45 s in, and overlaps the two states for another
    // 0.1 s.
    attack.AddTransition(walk).ExitTime(0.9f).Duration(0.1f);

    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(c);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"walkSmb.enter:Walk@0"}));
    anim.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(journal.back(), "attackSmb.enter:Attack@0");
    EXPECT_TRUE(anim.IsInTransition(0));
    // Midway through the 0.1 s blend the spine is between the two poses.
    Frames(3);
    // The bounds are wide because the test is about being between 0 and 90 degrees, not about the
    // exact weight on this frame.
    EXPECT_GT(ZAngle(*rig.spine), 10.0f);
    EXPECT_LT(ZAngle(*rig.spine), 80.0f);
    Frames(5);
    EXPECT_FALSE(anim.IsInTransition(0));
    EXPECT_EQ(journal.back(), "walkSmb.exit:Walk");
    Frames(40);
    // The way back follows the same order: Walk is entered before Attack is left.
    EXPECT_EQ(journal, (std::vector<std::string>{"walkSmb.enter:Walk@0", "attackSmb.enter:Attack@0",
                                                 "walkSmb.exit:Walk", "walkSmb.enter:Walk@0",
                                                 "attackSmb.exit:Attack"}));
    // Each animator made its own behaviours.
    Rig other(scene, "Other");
    // This animator writes to the same journal, so the full comparison has to come before it.
    Animator& second = other.root->AddComponent<Animator>(c);
    Frames(1);
    ASSERT_NE(anim.GetBehaviour<Recorder>(), nullptr);
    EXPECT_NE(anim.GetBehaviour<Recorder>(), second.GetBehaviour<Recorder>());
}

TEST_F(StateMachine, MaskedLayerBlendsByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorControllerLayer& base = c->AddLayer("Base");
    auto basePose = std::make_shared<AnimationClip>("base", 1.0f, true);
    basePose->AddRotationKey("Spine", 0, Quat::Euler(0, 0, 10));
    basePose->AddRotationKey("Shoulder", 0, Quat::Euler(0, 0, 20));
    base.AddState("Pose", basePose);
    AnimatorControllerLayer& aim = c->AddLayer("Aim Layer");
    // The mask names the shoulder alone. The aim clip's 80 degree Spine key is there to show that
    // a bone outside the mask ignores the layer.
    aim.mask.bones = {"Shoulder"};
    auto aimPose = std::make_shared<AnimationClip>("aim", 1.0f, true);
    aimPose->AddRotationKey("Spine", 0, Quat::Euler(0, 0, 80));
    aimPose->AddRotationKey("Elbow", 0, Quat::Euler(0, 0, 60));  // below the masked bone: included
    aimPose->AddRotationKey("Shoulder", 0, Quat::Euler(0, 0, 80));
    aim.AddState("Aim", aimPose);

    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(c);
    const int layer = anim.GetLayerIndex("Aim Layer");
    ASSERT_EQ(layer, 1);
    EXPECT_EQ(anim.GetLayerIndex("Nope"), -1);
    struct Case {
        float weight;
        float shoulder;
        float elbow;
    };
    // At weight 0.5 the shoulder is midway between 20 and 80, at 50. The base clip has no Elbow
    // key, so the elbow mixes its unposed 0 with 60 and gives 30. Going from weight 1 down to 0.5
    // also shows that nothing is carried over from the frame before.
    for (const Case& k : {Case{0.0f, 20.0f, 0.0f}, Case{1.0f, 80.0f, 60.0f}, Case{0.5f, 50.0f, 30.0f}}) {
        anim.SetLayerWeight(layer, k.weight);
        Frames(1);
        EXPECT_NEAR(ZAngle(*rig.spine), 10.0f, 1e-3f) << "weight " << k.weight;  // outside the mask
        EXPECT_NEAR(ZAngle(*rig.shoulder), k.shoulder, 0.5f) << "weight " << k.weight;
        EXPECT_NEAR(ZAngle(*rig.elbow), k.elbow, 0.5f) << "weight " << k.weight;
    }
    anim.SetLayerWeight(0, 0.0f);  // the first layer always counts fully
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.0f);
}

TEST_F(StateMachine, TwoDimensionalBlendTreePosesTheBones) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("LR");
    c->AddFloat("FB");
    BlendTree tree = BlendTree::Make2D("LR", "FB");
    // Turning right and going forward pull the spine in opposite directions, so swapped axes would
    // show as a wrong sign.
    tree.Add(HoldClip("idle", "Spine", 0), Vec2(0, 0))
        .Add(HoldClip("fwd", "Spine", 40), Vec2(0, 1))
        .Add(HoldClip("right", "Spine", -40), Vec2(1, 0));
    c->AddLayer("Base").AddState("Move", tree);
    Rig rig(scene);
    Animator& anim = rig.root->AddComponent<Animator>(c);
    struct Case {
        float lr, fb, spine;
    };
    // The last case lies halfway from idle to forward: half of 0 plus half of 40 is 20.
    for (const Case& k : {Case{0, 1, 40}, Case{1, 0, -40}, Case{0, 0, 0}, Case{0, 0.5f, 20}}) {
        anim.SetFloat("LR", k.lr);
        anim.SetFloat("FB", k.fb);
        Frames(1);
        EXPECT_NEAR(ZAngle(*rig.spine), k.spine, 0.5f) << k.lr << "," << k.fb;
    }
}
