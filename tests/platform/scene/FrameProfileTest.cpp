#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"
#include "scene/SceneSystem.h"

namespace {
void Busy(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

struct SlowUpdate : Component {
    void Update() override { Busy(0.002); }
};

struct SlowSystem : SceneSystem {
    explicit SlowSystem(Scene&) {}
    void OnAnimationPass(Scene&, float) override { Busy(0.001); }
};
}  // namespace

TEST(FrameProfile, EachPassAndEachSystemsSeamIsTimedOnlyWhileAttached) {
    Scene scene;
    scene.CreateObject("slow").AddComponent<SlowUpdate>();
    scene.GetSystem<SlowSystem>();
    FrameLoop loop;
    FrameProfile profile;
    loop.SetProfile(&profile);
    for (int i = 0; i < 5; ++i)
        loop.Step(scene, 1.0f / 60);
    std::map<std::string, double> by(profile.seconds.begin(), profile.seconds.end());
    EXPECT_EQ(profile.frames, 5);
    EXPECT_GE(by["update"], 0.010);
    EXPECT_GE(by["animation pass: (anonymous namespace)::SlowSystem"], 0.005);
    EXPECT_LT(by["late update"], 0.005);
    EXPECT_TRUE(by.contains("fixed update"));

    loop.SetProfile(nullptr);
    loop.Step(scene, 1.0f / 60);
    EXPECT_EQ(profile.frames, 5);
}
