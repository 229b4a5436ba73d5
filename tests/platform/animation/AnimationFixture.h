/*
 * Shared pieces for the animation tests: a small bone hierarchy, a clip that holds a constant
 * pose, angle and vector helpers, and a fixture with a scene and a frame loop. Tests build a Rig
 * in the fixture's scene, attach an Animator to its root, and call Frames to advance time. Clips
 * address bones by object name, so the names given in Rig are the ones clip tracks must use.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

// A small character: Rig / Hips / Spine / Shoulder / Elbow / Hand, plus Hips / Leg.
struct Rig {
    // Plain pointers to objects created in the scene, for use only while that scene lives.
    SceneObject* root;
    SceneObject* hips;
    SceneObject* spine;
    SceneObject* shoulder;
    SceneObject* elbow;
    SceneObject* hand;
    SceneObject* leg;

    // Offsets are local and add up along the chain: with the root at the origin the hand is at
    // (0.8, 1.8, 0) and the leg at (0.1, 0.5, 0).
    explicit Rig(Scene& scene, const std::string& name = "Rig") {
        root = &scene.CreateObject(name);
        hips = &root->CreateChild("Hips");
        hips->transform().SetLocalPosition({0, 1, 0});
        spine = &hips->CreateChild("Spine");
        spine->transform().SetLocalPosition({0, 0.5f, 0});
        shoulder = &spine->CreateChild("Shoulder");
        shoulder->transform().SetLocalPosition({0.2f, 0.3f, 0});
        elbow = &shoulder->CreateChild("Elbow");
        elbow->transform().SetLocalPosition({0.3f, 0, 0});
        hand = &elbow->CreateChild("Hand");
        hand->transform().SetLocalPosition({0.3f, 0, 0});
        leg = &hips->CreateChild("Leg");
        leg->transform().SetLocalPosition({0.1f, -0.5f, 0});
    }
};

// A clip holding one bone at one rotation about z for its whole length.
inline std::shared_ptr<AnimationClip> HoldClip(const std::string& name, const std::string& bone,
                                               float zDegrees, float length = 1.0f, bool loop = true) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->AddRotationKey(bone, 0.0f, Quat::Euler(0, 0, zDegrees));
    // The same rotation at both ends makes every sample in between equal, so a test can tell which
    // clip is playing from the angle alone.
    clip->AddRotationKey(bone, length, Quat::Euler(0, 0, zDegrees));
    return clip;
}

inline float ZAngle(const SceneObject& o) {
    float z = o.transform().localEulerAngles().z;
    // Maps the angle to the range above -180 up to 180, so 350 reads as -10 and small negative
    // turns compare naturally.
    return z > 180.0f ? z - 360.0f : z;
}

inline void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
    // The default step is a sixtieth of a second, so 60 frames are one second; a test may pass a
    // longer step to jump over key times.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, dt);
    }

    Scene scene;
    FrameLoop loop;
};
