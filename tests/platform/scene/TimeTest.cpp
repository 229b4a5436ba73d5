#include <gtest/gtest.h>

#include "scene/FrameLoop.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace {
struct ClockRun : ::testing::Test {
    Scene scene;
    FrameLoop loop;

    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        Time::fixedDeltaTime = 0.02f;
        Time::Reset();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, dt);
    }
};
}  // namespace

TEST_F(ClockRun, EightyMinutesAtSixtyFramesASecondEndAtEightyMinutes) {
    Frames(288000, 1.0f / 60.0f);
    // The frame time itself is a float (1/60 rounds up by 2e-8 of itself); nothing else may add.
    EXPECT_NEAR(Time::time, 4800.0f, 1e-3f);
    EXPECT_NEAR(Time::realtimeSinceStartup, 4800.0f, 1e-3f);
    EXPECT_NEAR(Time::fixedTime, 4800.0f, 0.021f);
    EXPECT_EQ(Time::frameCount, 288000);
}

TEST_F(ClockRun, AfterSixteenDaysASecondOfFramesStillAddsASecond) {
    // Hour-long frames with hour-long fixed steps carry the clock past a million seconds quickly.
    loop.SetMaxDeltaTime(3600.0f);
    Time::fixedDeltaTime = 3600.0f;
    Frames(16 * 24, 3600.0f);
    ASSERT_NEAR(Time::time, 16 * 86400.0f, 1.0f);
    Time::fixedDeltaTime = 0.02f;
    const float before = Time::time;
    const float fixedBefore = Time::fixedTime;
    Frames(60, 1.0f / 60.0f);
    // A float this large moves in steps of 1/8 s; the clock must land on the nearest one.
    EXPECT_NEAR(Time::time - before, 1.0f, 0.13f);
    EXPECT_NEAR(Time::fixedTime - fixedBefore, 1.0f, 0.13f);
}
