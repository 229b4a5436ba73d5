/*
 * Runs an Animator inside a real frame loop and checks its side effects: events sent to
 * components, root motion applied to the object, and culling by camera. Most tests wrap one clip
 * in a single-state controller, attach it to a Rig and advance a known number of frames, so the
 * expected time, angle or distance can be worked out by hand. EventLog, placed on the same object
 * as the Animator, records the events it raises. The suites share one fixture and differ only in
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AnimatorController.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterCollider.h"
#include "render/Camera.h"

namespace {
// Keeps events in the order they arrive, so tests can check sequence as well as number.
struct EventLog : Component {
    std::vector<AnimationEvent> events;
    void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const AnimationEvent& e : events)
            n += e.functionName == name;
        return n;
    }
};

// One layer with one state, named after its clip; being the only state, it plays from the first
// frame.
std::shared_ptr<AnimatorController> SingleClip(std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState(clip->name, clip);
    return c;
}
}  // namespace

using AnimatorEvents = AnimationTest;

TEST_F(AnimatorEvents, RaisedOncePerPassWithTheirInt) {
    auto walk = HoldClip("walk", "Spine", 0, 1.0f, true);
    walk->AddEvent(0.5f, "AttackEvent", 3);
    // Added second but due first: the log below must follow clip time, not the order of adding. It
    // also carries no int, so hasInt has to stay false.
    walk->AddEvent(0.0f, "OnThrow");
    Rig rig(scene);
    rig.root->AddComponent<Animator>(SingleClip(walk));
    EventLog& log = rig.root->AddComponent<EventLog>();
    // Components elsewhere hear nothing.
    EventLog& bystander = rig.spine->AddComponent<EventLog>();

    Frames(45);  // 0.75 s: the start once, the mid-point once
    // The ASSERT guards the indexing below, which would run past the end if an event were missing.
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].functionName, "OnThrow");
    EXPECT_FALSE(log.events[0].hasInt);
    EXPECT_EQ(log.events[1].functionName, "AttackEvent");
    EXPECT_TRUE(log.events[1].hasInt);
    EXPECT_EQ(log.events[1].intParameter, 3);
    Frames(60);  // 1.75 s: one more pass over each, the loop start included
    // By 1.75 s the mid-point has passed at 0.5 and 1.5, and the start at 0 and 1.0, so both stand
    // at two.
    EXPECT_EQ(log.Count("AttackEvent"), 2);
    EXPECT_EQ(log.Count("OnThrow"), 2);
    EXPECT_TRUE(bystander.events.empty());

    // A disabled receiver is skipped.
    log.SetEnabled(false);
    // Runs on to 2.75 s, past the mid-point at 2.5, which an enabled log would have counted as a
    // third.
    Frames(60);
    EXPECT_EQ(log.Count("AttackEvent"), 2);
}

TEST_F(AnimatorEvents, LargeFrameTimesStillCrossEachEventOnce) {
    auto kick = HoldClip("kick", "Leg", 45, 1.0f, false);
    kick->AddEvent(0.4f, "AttackEvent", 1);
    Rig rig(scene);
    rig.root->AddComponent<Animator>(SingleClip(kick));
    EventLog& log = rig.root->AddComponent<EventLog>();
    Frames(1, 0.3f);
    EXPECT_EQ(log.Count("AttackEvent"), 0);
    Frames(1, 0.3f);  // 0.3 -> 0.6 jumps over 0.4
    EXPECT_EQ(log.Count("AttackEvent"), 1);
    // Three more seconds of frames on a clip one second long: staying at the end must not raise
    // the event again.
    Frames(10, 0.3f);  // the one-shot holds at its end
    EXPECT_EQ(log.Count("AttackEvent"), 1);

    // A loop passed twice within one long frame reports both passes.
    auto walk = HoldClip("walk", "Spine", 0, 1.0f, true);
    walk->AddEvent(0.5f, "Step");
    Rig other(scene, "Other");
    other.root->AddComponent<Animator>(SingleClip(walk));
    EventLog& steps = other.root->AddComponent<EventLog>();
    // Raises the loop's limit on frame time so that the 2.2 s frame reaches the animator whole.
    loop.SetMaxDeltaTime(5.0f);
    Frames(1, 2.2f);
    // From 0 to 2.2 the step crosses 0.5 and 1.5; the next would be at 2.5.
    EXPECT_EQ(steps.Count("Step"), 2);
}

using AnimatorRootMotion = AnimationTest;

TEST_F(AnimatorRootMotion, MovesTheObjectAlongItsFacingOnlyWhenSwitchedOn) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->AddPositionKey("Hips", 0.0f, {0, 1, 0});
    walk->AddPositionKey("Hips", 1.0f, {0, 1, 1.5f});
    // Moves the hips' forward travel into the clip's root motion, so the bone stays in place and
    // the whole object can be moved instead.
    walk->ExtractRootMotion("Hips");
    Rig rig(scene);
    rig.root->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +x
    Animator& anim = rig.root->AddComponent<Animator>(SingleClip(walk));
    anim.applyRootMotion = true;
    // Two passes of 1.5 units each give 3, and the turn of 90 degrees directs the clip's +z travel
    // along world x.
    Frames(120);
    ExpectVec(rig.root->transform().position(), {3.0f, 0, 0}, 1e-3f);
    ExpectVec(rig.hips->transform().localPosition(), {0, 1, 0});
    // Only the last frame's share, already turned to world direction: 1.5 / 60 = 0.025.
    ExpectVec(anim.deltaPosition(), {1.5f / 60.0f, 0, 0}, 1e-4f);

    // The clip goes on playing for another second, but the object must stay where it is.
    anim.applyRootMotion = false;
    Frames(60);
    ExpectVec(rig.root->transform().position(), {3.0f, 0, 0}, 1e-3f);
}

using AnimatorCulling = AnimationTest;

TEST_F(AnimatorCulling, CullCompletelyStopsWhileNoCameraSeesIt) {
    // Left at the origin without rotation, the camera looks along +z, so the rigs at negative z
    // are behind it.
    SceneObject& camObj = scene.CreateObject("Camera");
    Camera& cam = camObj.AddComponent<Camera>();
    auto swing = std::make_shared<AnimationClip>("swing", 1.0f, true);
    swing->AddRotationKey("Spine", 0.0f, Quat::Euler(0, 0, 0));
    // After 40 frames the clip is at two thirds: the spine stands at about 60 degrees and the
    // event at 0.5 has been raised once.
    swing->AddRotationKey("Spine", 1.0f, Quat::Euler(0, 0, 90));
    swing->AddEvent(0.5f, "Step");

    struct Case {
        AnimatorCullingMode mode;
        Vec3 at;
        // Whether clip time moves on and events are raised, kept apart from whether bones are
        // written. CullUpdateTransforms is the mode that separates the two: time runs, but the
        // pose stays.
        bool advances;
        bool posed;
    };
    const std::vector<Case> cases = {
        {AnimatorCullingMode::CullCompletely, {0, 0, 10}, true, true},      // in front of the camera
        {AnimatorCullingMode::CullCompletely, {0, 0, -10}, false, false},   // behind it
        {AnimatorCullingMode::CullCompletely, {500, 0, 10}, false, false},  // far off to the side
        {AnimatorCullingMode::CullUpdateTransforms, {0, 0, -10}, true, false},
        {AnimatorCullingMode::AlwaysAnimate, {0, 0, -10}, true, true},
    };
    int i = 0;
    for (const Case& k : cases) {
        // The counter goes up here, so the failure messages below number the cases from 1.
        Rig rig(scene, "Rig" + std::to_string(i++));
        rig.root->transform().SetPosition(k.at);
        Animator& anim = rig.root->AddComponent<Animator>(SingleClip(swing));
        EventLog& log = rig.root->AddComponent<EventLog>();
        anim.cullingMode = k.mode;
        Frames(40);
        const float t = anim.GetCurrentStateInfo(0).normalizedTime;
        EXPECT_EQ(t > 0.5f, k.advances) << i;
        EXPECT_EQ(log.Count("Step") == 1, k.advances) << i;
        // Ten degrees separates an untouched spine at 0 from a posed one at about 60.
        EXPECT_EQ(ZAngle(*rig.spine) > 10.0f, k.posed) << i;
    }

    // Once the camera turns to it, a culled animator picks up where it stopped.
    Rig behind(scene, "Behind");
    behind.root->transform().SetPosition({0, 0, -10});
    Animator& anim = behind.root->AddComponent<Animator>(SingleClip(swing));
    anim.cullingMode = AnimatorCullingMode::CullCompletely;
    Frames(10);
    // Exactly zero: a fully culled animator does not even take its first step.
    EXPECT_FLOAT_EQ(anim.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    camObj.transform().SetRotation(Quat::Euler(0, 180, 0));
    Frames(10);
    // Ten frames from zero, so the time spent out of sight is not made up afterwards.
    EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 10.0f / 60.0f, 1e-4f);
    // A camera that is switched off sees nothing.
    cam.SetEnabled(false);
    Frames(10);
    // The same value as before: with the only camera disabled, the animator is culled although it
    // was in view.
    EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 10.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorRootMotion, WalksThroughTheCharacterColliderSoAWallStopsIt) {
    SceneObject& ground = scene.CreateObject("Ground");
    // The second vector shifts the box down half its height, which puts the ground's surface at y
    // = 0.
    ground.AddComponent<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
    SceneObject& wall = scene.CreateObject("Wall");
    wall.transform().SetPosition({0, 1, 3});
    wall.AddComponent<BoxCollider>(Vec3(10, 2, 0.5f));

    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    // Root motion is written directly, without a bone to extract it from: 2 units forward per
    // second, so the first 30 frames ask for 1.
    walk->rootMotion.positions = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2.0f}}};
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Walk", walk);
    Rig rig(scene);
    // With this collider on the same object, root motion is stopped by obstacles; plain position
    // changes would carry the rig through the wall.
    CharacterCollider& body = rig.root->AddComponent<CharacterCollider>();
    Animator& anim = rig.root->AddComponent<Animator>(c);
    anim.applyRootMotion = true;

    Frames(30);  // one metre of free walking
    EXPECT_NEAR(rig.root->transform().position().z, 1.0f, 0.05f);
    Frames(180);  // four more metres asked for, but the wall's near face is at z = 2.75
    const float z = rig.root->transform().position().z;
    // The object's centre must rest one radius before the wall's face. The two limits allow 0.05
    // of overlap and a gap of 0.1, so stopping much too early fails as well.
    EXPECT_LT(z, 2.75f - body.radius() + 0.05f);
    EXPECT_GT(z, 2.75f - body.radius() - 0.1f);
    // Pushing straight against the wall must not make the body slide sideways.
    EXPECT_NEAR(rig.root->transform().position().x, 0.0f, 0.01f);
}
