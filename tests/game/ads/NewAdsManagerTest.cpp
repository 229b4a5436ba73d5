/*
 * Tests when the advertisement manager loads, refuses and replaces its advertisements. Two clocks
 * are kept apart: frames move the game's time, which drives the reload tick, while the device
 * clock stands still unless Run is told to answer. A test can therefore hold a request unanswered
 * for as long as it likes. One further test checks the reward sum alone, without a scene.
 */
#include "game/ads/NewAdsManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "device/AdsSdk.h"
#include "device/DeviceClock.h"
#include "device/DeviceServices.h"
#include "device/InterstitialAd.h"
#include "device/MainThreadQueue.h"
#include "device/RewardedAd.h"
#include "game/ads/RewardedAdButton.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Run calls this before polling each frame, so that what a frame sees does not depend on the
// timing of other threads.
void Settle() {
    while (!AdsSdk::NetworkSettled())
        std::this_thread::yield();
}

// The manager alone, its SDK held still on a stopped device clock: nothing it asks for is
// answered unless a test moves the clock.
class AdsManagerScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        // Stopped before settling and draining, so that what an earlier test left over is cleared
        // away before the manager exists.
        DeviceClock::Stop();
        Settle();
        MainThreadQueue::Main().Drain();
        scene.BeginBuild();
        manager = &scene.CreateObject("NewAdsManager").AddComponent<NewAdsManager>();
        scene.EndBuild();
    }
    // The clock, the fill and the quiet log are shared by the whole process, so they are put back
    // for the tests that follow.
    void TearDown() override {
        DeviceClock::Start();
        AdsSdk::SetFill(AdFill::Always);
        Log::SetQuiet(false);
    }
    void Run(float seconds, bool answer = false) {
        // The half rounds to the nearest frame: 0.5 seconds gives 30 frames. With answers on, the
        // device clock moves 17 ms for each, 510 ms in all.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            if (answer) DeviceClock::Advance(std::chrono::milliseconds(17));
            Settle();
            DeviceServices::PollFrame();
            loop.Step(scene, 1.0f / 60.0f);
        }
    }
    Scene scene;
    FrameLoop loop;
    NewAdsManager* manager = nullptr;
};
}  // namespace

// 4599 coins make a third of 1533, cut to 1500. Nothing saved is raised to the lower bound of
// 1000, and 300000 coins stop at 50000 instead of reaching 100000.
TEST(RewardedAdButtonReward, IsAThirdOfTheSavingsWithinBoundsInWholeHundreds) {
    const std::pair<int, int> cases[] = {
        {0, 1000}, {3000, 1000}, {4500, 1500}, {4599, 1500}, {300000, 50000}};
    for (const auto& [coins, reward] : cases)
        EXPECT_EQ(RewardedAdButton::RewardFor(coins), reward) << coins << " coins";
}

TEST_F(AdsManagerScene, TheReloadTickComesEveryHalfMinuteAndTheThrottleLetsOneKindGoFirst) {
    Run(1.0f / 60.0f);
    EXPECT_FALSE(manager->interstitialAd) << "the first tick comes at once, and the throttle refuses it";
    EXPECT_FALSE(manager->rewardedAd);
    Run(30.5f);
    ASSERT_TRUE(manager->interstitialAd) << "the tick half a minute later loads the interstitial";
    EXPECT_FALSE(manager->rewardedAd) << "which stamped the throttle: the rewarded one waits";
    // Answered now, the interstitial is loaded at the next tick, which turns to the rewarded one.
    Run(30.0f, true);
    EXPECT_TRUE(manager->interstitialAd->IsLoaded());
    EXPECT_TRUE(manager->rewardedAd);
}

TEST_F(AdsManagerScene, ANonForcedLoadFiveSecondsAfterAnotherIsRefusedAForcedOneIsNot) {
    // Eleven seconds are past the ten-second throttle but short of the next half-minute tick, so
    // the only loads are those the test asks for.
    Run(11.0f);
    manager->RequestAndLoadRewardedAd(false);
    ASSERT_TRUE(manager->rewardedAd);
    Run(5.0f, true);
    ASSERT_TRUE(manager->rewardedAd->IsLoaded());
    manager->RequestAndLoadRewardedAd(false);
    EXPECT_TRUE(manager->rewardedAd->IsLoaded()) << "refused within ten seconds: the loaded one stays";
    manager->RequestAndLoadRewardedAd(true);
    // The new one cannot be loaded yet, because the device clock has not moved since the request.
    EXPECT_FALSE(manager->rewardedAd->IsLoaded()) << "a forced load replaces it with a new one";
}

TEST_F(AdsManagerScene, AShowWithoutALoadedRewardedAdvertisementDropsTheCallbackAndAsksForOne) {
    Run(11.0f);
    // Stays at zero to the end: the callback must not be saved up for the advertisement that is
    // loaded in its place.
    int rewards = 0;
    manager->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(manager->rewardedAd) << "the show turned into a load";
    Run(1.0f, true);
    ASSERT_TRUE(manager->rewardedAd->IsLoaded());
    // Shown now with no presenter, it plays to its end at once; the dropped callback stays dropped.
    manager->rewardedAd->Show();
    Run(0.5f, true);
    EXPECT_EQ(rewards, 0);
}
