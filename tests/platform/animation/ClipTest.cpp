/*
 * Checks the arithmetic of clips and blend trees without a scene: sampling between keys, wrapping
 * of time, crossing of events, root motion over several loops, and blend weights. Times passed to
 * the event and root motion calls are unwrapped, so a range such as 0.5 to 2.75 means several
 * passes of a looping clip. Expected values are small enough to follow by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AnimationClip.h"
#include "animation/BlendTree.h"

TEST(AnimationClip, SamplesLinearlyBetweenKeysAndHoldsOutside) {
    AnimationClip clip("c", 2.0f, false);
    // Added out of order on purpose: the clip keeps keys sorted.
    clip.AddPositionKey("Hips", 2.0f, {4, 0, 0});
    clip.AddPositionKey("Hips", 0.0f, {0, 0, 0});
    clip.AddPositionKey("Hips", 1.0f, {2, 2, 0});
    // The rotation keys end at 1.0 although the clip lasts 2.0, so the last rotation must hold
    // inside the clip as well as beyond it.
    clip.AddRotationKey("Hips", 0.0f, Quat::Euler(0, 0, 0));
    clip.AddRotationKey("Hips", 1.0f, Quat::Euler(0, 90, 0));
    const AnimationTrack& t = *clip.FindTrack("Hips");

    // Halfway between (0, 0, 0) and (2, 2, 0); the next check lies halfway from there to (4, 0,
    // 0). With the keys left in the order of adding, both would come out wrong.
    ExpectVec(t.SamplePosition(0.5f), {1, 1, 0});
    ExpectVec(t.SamplePosition(1.5f), {3, 1, 0});
    // Before the first key and after the last, the nearest key's value is held, not extended along
    // the slope.
    ExpectVec(t.SamplePosition(-1.0f), {0, 0, 0});
    ExpectVec(t.SamplePosition(5.0f), {4, 0, 0});
    EXPECT_NEAR(t.SampleRotation(0.5f).EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(t.SampleRotation(3.0f).EulerAngles().y, 90.0f, 1e-3f);
}

TEST(AnimationClip, LocalTimeWrapsLoopsAndClampsOneShots) {
    AnimationClip looping("l", 2.0f, true), once("o", 2.0f, false);
    EXPECT_FLOAT_EQ(looping.LocalTime(5.0f), 1.0f);
    // An exact multiple of the length wraps to the start, not to the end: 4.0 in a clip of 2.0 is
    // 0.
    EXPECT_FLOAT_EQ(looping.LocalTime(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(once.LocalTime(5.0f), 2.0f);
}

TEST(AnimationClip, EventsCrossedOncePerPass) {
    AnimationClip looping("walk", 1.0f, true);
    looping.AddEvent(0.5f, "Step");
    AnimationClip once("kick", 1.0f, false);
    once.AddEvent(0.5f, "Hit", 2);
    once.AddEvent(0.0f, "Start");

    struct Case {
        const AnimationClip* clip;
        float from, to;
        // The range normally leaves out its start and includes its end, so steps that follow one
        // another report an event on their border once. Setting this adds the start, without which
        // an event at time 0 would be missed on the first step.
        bool includeFrom;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {&looping, 0.0f, 0.4f, false, {}},
        {&looping, 0.4f, 0.5f, false, {"Step"}},                  // landing exactly on it
        {&looping, 0.5f, 0.6f, false, {}},                        // not again from it
        {&looping, 0.9f, 1.6f, false, {"Step"}},                  // across the loop
        {&looping, 0.2f, 2.7f, false, {"Step", "Step", "Step"}},  // one long step, three passes
        {&once, 0.0f, 0.3f, true, {"Start"}},
        {&once, 0.0f, 0.3f, false, {}},
        {&once, 0.3f, 5.0f, false, {"Hit"}},  // a huge step past the end
        {&once, 5.0f, 9.0f, false, {}},       // held at the end: nothing more
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // Events arrive through the callback in the order they are crossed, and the comparison
        // checks order as well as number.
        c.clip->ForEachEventCrossed(c.from, c.to, c.includeFrom,
                                    [&](const AnimationEvent& e) { got.push_back(e.functionName); });
        EXPECT_EQ(got, c.expected) << c.clip->name << " " << c.from << ".." << c.to;
    }
    // Hit was added first yet is last in the list: the clip keeps events sorted by time.
    EXPECT_TRUE(once.events.back().hasInt);
    EXPECT_EQ(once.events.back().intParameter, 2);
    EXPECT_FALSE(once.events.front().hasInt);
}

TEST(AnimationClip, RootMotionAcrossLoopsAndFromABone) {
    AnimationClip walk("walk", 1.0f, true);
    walk.AddPositionKey("Hips", 0.0f, {0, 1.0f, 0});
    walk.AddPositionKey("Hips", 0.5f, {0, 1.1f, 0.5f});
    walk.AddPositionKey("Hips", 1.0f, {0, 1.0f, 1.0f});
    // Takes the z travel out of the track and into the root motion, leaving the height in the
    // bone.
    walk.ExtractRootMotion("Hips");
    // The hips keep their bob but no longer travel.
    ExpectVec(walk.FindTrack("Hips")->SamplePosition(0.5f), {0, 1.1f, 0});

    Vec3 d;
    Quat r;
    // From z = 0.25 to 0.75 within one pass; the bob in y adds nothing to the travel.
    walk.RootMotionDelta(0.25f, 0.75f, d, r);
    ExpectVec(d, {0, 0, 0.5f});
    // Half a unit to the end of the first pass, one whole pass, then 0.75 of the third: 2.25 in
    // total.
    walk.RootMotionDelta(0.5f, 2.75f, d, r);
    ExpectVec(d, {0, 0, 2.25f});

    AnimationClip turn("turn", 1.0f, true);
    turn.rootMotion.rotations = {{0.0f, Quat::identity()}, {1.0f, Quat::Euler(0, 90, 0)}};
    turn.rootMotion.positions = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 1}}};
    // Two turns of 90: the second cycle's travel is along the turned forward.
    turn.RootMotionDelta(0.0f, 2.0f, d, r);
    // The first cycle goes one unit along z and ends turned by 90 degrees, so the second goes one
    // unit along x. Adding the two without turning would give (0, 0, 2).
    ExpectVec(d, {1, 0, 1});
    EXPECT_NEAR(r.EulerAngles().y, 180.0f, 1e-2f);
}

TEST(BlendTree, OneDimensionalWeights) {
    auto a = std::make_shared<AnimationClip>("a", 1.0f, true);
    BlendTree tree = BlendTree::Make1D("Move");
    // Weights come back in the order of adding, not of threshold: index 0 is the child at 1.0,
    // index 1 at 0.0 and index 2 at 0.2.
    tree.Add(a, 1.0f).Add(a, 0.0f).Add(a, 0.2f);  // thresholds out of order
    std::vector<float> w;
    struct Case {
        float x;
        std::vector<float> expected;
    };
    // Below the lowest or above the highest threshold the end child takes all. Between two
    // neighbours the weight is shared by distance: 0.6 is midway from 0.2 to 1.0, so children 2
    // and 0 get half each.
    for (const Case& c : std::vector<Case>{{-1.0f, {0, 1, 0}},
                                           {0.1f, {0, 0.5f, 0.5f}},
                                           {0.6f, {0.5f, 0, 0.5f}},
                                           {0.2f, {0, 0, 1}},
                                           {3.0f, {1, 0, 0}}}) {
        tree.Weights(c.x, 0.0f, w);
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.expected[i], 1e-5f) << "x=" << c.x << " child " << i;
    }
}

TEST(BlendTree, TwoDimensionalCornersAndBetween) {
    auto a = std::make_shared<AnimationClip>("a", 1.0f, true);
    BlendTree tree = BlendTree::Make2D("LR", "FB");
    // The order fixes the indices used below: left-back, right-back, left-forward, right-forward.
    tree.Add(a, Vec2(-1, -1)).Add(a, Vec2(1, -1)).Add(a, Vec2(-1, 1)).Add(a, Vec2(1, 1));
    std::vector<float> w;
    // Exactly on a child's position, that child must have the full weight and the others none.
    for (size_t corner = 0; corner < 4; ++corner) {
        const Vec2 p = tree.children[corner].position;
        tree.Weights(p.x, p.y, w);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(w[i], i == corner ? 1.0f : 0.0f, 1e-5f);
    }
    // The centre is equally far from all four corners, so each gets a quarter.
    tree.Weights(0, 0, w);
    for (float v : w)
        EXPECT_NEAR(v, 0.25f, 1e-5f);
    // Midway along the forward edge: only the two forward corners, evenly.
    tree.Weights(0, 1, w);
    EXPECT_NEAR(w[2], 0.5f, 1e-5f);
    EXPECT_NEAR(w[3], 0.5f, 1e-5f);
    EXPECT_NEAR(w[0] + w[1], 0.0f, 1e-5f);
    // Halfway from the centre to the right-forward corner: that corner has half, the others share the rest.
    tree.Weights(0.5f, 0.5f, w);
    EXPECT_NEAR(w[3], 0.5f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(w[i], 1.0f / 6.0f, 1e-5f);
}
