/*
 * Drives interstitial and rewarded advertisements through load, show and close with the device
 * clock stopped, so the test alone decides when an answer is due. Time moves in three steps:
 * advance the clock, wait until the network has settled, then poll a frame, which is where
 * callbacks reach the test. Watch turns an advertisement's callbacks into strings in one list, and
 * the tests compare that list with the expected order. Clock, fill mode and presenter are shared
 * by the whole process, so the fixture puts them back after each test.
 */
#include "device/AdsSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "device/DeviceClock.h"
#include "device/DeviceServices.h"
#include "device/InterstitialAd.h"
#include "device/MainThreadQueue.h"
#include "device/RewardedAd.h"

namespace {

using namespace std::chrono_literals;

class AdsSdkTest : public testing::Test {
protected:
    // The house network answers on the device clock, held still here: an answer is due only
    // once the test moves the clock past it, however slow or fast the machine is.
    void SetUp() override {
        DeviceClock::Stop();
        // Answers still on their way from an earlier test are let in and then drained, so they
        // cannot turn up among this test's events.
        Settle();
        MainThreadQueue::Main().Drain();
    }
    void TearDown() override {
        DeviceClock::Start();
        AdsSdk::SetFill(AdFill::Always);
        // A test's presenter is a local of its body and already gone here, so the pointer must be
        // cleared before anything is shown again.
        AdsSdk::SetPresenter(nullptr);
    }

    // Waits until the network has posted every answer due by the device clock; what it has not
    // posted by then cannot come before the clock moves again.
    static void Settle() {
        while (!AdsSdk::NetworkSettled())
            std::this_thread::yield();
    }

    // Moves the clock on, lets every answer due by then come in and runs one frame.
    static void Pass(std::chrono::milliseconds time) {
        DeviceClock::Advance(time);
        // Settling has to come before the poll: otherwise the frame could run before the worker
        // has posted its answer, and the event would slip to a later frame.
        Settle();
        DeviceServices::PollFrame();
    }

    // Records every event, and checks each one arrives on the frame loop's thread.
    void Watch(Advertisement& ad) {
        // The callbacks capture the fixture, which outlives the advertisements because those are
        // locals of the test bodies.
        ad.onLoaded = [this] { Record("loaded"); };
        ad.onFailedToLoad = [this](const std::string& error) { Record("failed to load: " + error); };
        ad.onOpening = [this] { Record("opening"); };
        ad.onFailedToShow = [this](const std::string& error) { Record("failed to show: " + error); };
        ad.onClosed = [this] { Record("closed"); };
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad)) {
            rewarded->onUserEarnedReward = [this](const AdReward& reward) {
                // The cast cuts the amount to a whole number, so an amount of 1 is recorded as
                // "reward Reward 1".
                Record("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
            };
        }
    }

    void Record(const std::string& event) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << event;
        events.push_back(event);
    }

    std::vector<std::string> events;
    // Taken when the fixture is built, on the thread that also runs the test body and polls the
    // frames.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdsSdkTest, InitializationCompletesOnTheFrameLoop) {
    bool complete = false;
    AdsSdk::Initialize([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        complete = true;
    });
    // Pass is not used here because it would also poll; the check below needs the moment when the
    // answer is posted but not yet delivered.
    DeviceClock::Advance(1s);
    Settle();
    EXPECT_FALSE(complete) << "nothing reaches the game outside a drain";
    DeviceServices::PollFrame();
    EXPECT_TRUE(complete);
}

TEST_F(AdsSdkTest, InterstitialLoadsShowsOnceAndCloses) {
    InterstitialAd ad("house-interstitial");
    Watch(ad);
    ad.Load();
    DeviceClock::Advance(100ms);
    Settle();
    EXPECT_TRUE(events.empty()) << "nothing reaches the game outside a drain";
    EXPECT_FALSE(ad.IsLoaded());
    DeviceServices::PollFrame();
    ASSERT_TRUE(ad.IsLoaded()) << "answered within a tenth of a second";
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    // Show uses up the loaded advertisement at once, but its events wait for a frame: the list
    // holds one entry after the call and three after the poll.
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_EQ(events.size(), 1u);
    DeviceServices::PollFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // The first show spent the only load, so this one ends in an error event instead of an
    // opening.
    ad.Show();
    DeviceServices::PollFrame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3], "failed to show: the advertisement is not loaded");
}

TEST_F(AdsSdkTest, RewardedReportsItsRewardBeforeClosing) {
    RewardedAd ad("house-rewarded");
    Watch(ad);
    ad.Load();
    Pass(100ms);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    DeviceServices::PollFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward Reward 1", "closed"}));
}

TEST_F(AdsSdkTest, NeverFillFailsEveryLoad) {
    AdsSdk::SetFill(AdFill::Never);
    RewardedAd ad("house-rewarded");
    Watch(ad);
    ad.Load();
    Pass(100ms);
    // The long second pass would bring out a retry or a duplicate answer; exactly one event may
    // exist after it.
    Pass(10s);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].starts_with("failed to load: ")) << events[0];
    // The prefix alone is not enough: some reason must follow it, whatever its wording.
    EXPECT_GT(events[0].size(), std::string("failed to load: ").size());
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    DeviceServices::PollFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1].starts_with("failed to show: "));
}

TEST_F(AdsSdkTest, SlowFillAnswersLate) {
    AdsSdk::SetFill(AdFill::Slow);
    InterstitialAd ad("house-interstitial");
    Watch(ad);
    ad.Load();
    // Nothing at 1999 ms and an answer one millisecond later pin the slow fill to 2000 ms after
    // the load.
    Pass(1999ms);
    EXPECT_TRUE(events.empty());
    Pass(1ms);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsSdkTest, OnlyTheLatestLoadIsAnswered) {
    InterstitialAd ad("house-interstitial");
    Watch(ad);
    ad.Load();
    ad.Load();
    Pass(100ms);
    // Leaves time for a stray answer to the first load, which would show as a second "loaded".
    Pass(10s);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsSdkTest, NoEventReachesADestroyedAdvertisement) {
    auto pending = std::make_unique<InterstitialAd>("house-interstitial");
    Watch(*pending);
    pending->Load();
    // This one is freed, while the other below is ended by Destroy and its object lives on; both
    // have a load under way, and neither may report.
    pending.reset();

    RewardedAd destroyed("house-rewarded");
    Watch(destroyed);
    destroyed.Load();
    destroyed.Destroy();
    Pass(10s);
    EXPECT_TRUE(events.empty());

    // A handler that destroys its advertisement ends the sequence there.
    auto shown = std::make_unique<RewardedAd>("house-rewarded");
    Watch(*shown);
    shown->Load();
    Pass(100ms);
    ASSERT_TRUE(shown->IsLoaded());
    shown->onOpening = [&] {
        // Recorded before the reset, because nothing of the advertisement, this handler included,
        // can be counted on afterwards.
        events.push_back("opening");
        shown.reset();
    };
    shown->Show();
    Pass(10s);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
}

// Stands in for the screen that shows an advertisement. It keeps the closing callback instead of
// calling it, so the test chooses when the advertisement closes and whether it counts as watched.
class RecordingPresenter : public AdPresenter {
public:
    void Show(AdKind kind, std::function<void(bool)> onClosed) override {
        kinds.push_back(kind);
        close = std::move(onClosed);
    }
    std::vector<AdKind> kinds;
    std::function<void(bool)> close;
};

TEST_F(AdsSdkTest, APresenterDecidesWhenTheAdClosesAndWhetherItPays) {
    RecordingPresenter presenter;
    AdsSdk::SetPresenter(&presenter);
    for (const bool watchedToEnd : {false, true}) {
        events.clear();
        RewardedAd ad("house-rewarded");
        Watch(ad);
        ad.Load();
        Pass(100ms);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        // Ten seconds pass with the callback held back, and the sequence must still stop at
        // "opening".
        Pass(10s);
        EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
        ASSERT_TRUE(presenter.close);
        EXPECT_EQ(presenter.kinds.back(), AdKind::Rewarded);
        // The stored callback is emptied before the old one runs, so a leftover from this round
        // cannot satisfy the next round's check that a callback was handed over.
        std::exchange(presenter.close, nullptr)(watchedToEnd);
        DeviceServices::PollFrame();
        const std::vector<std::string> expected =
            watchedToEnd ? std::vector<std::string>{"loaded", "opening", "reward Reward 1", "closed"}
                         : std::vector<std::string>{"loaded", "opening", "closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST(AdsSdk, FillNamesOfTheCommandLine) {
    EXPECT_EQ(AdsSdk::FillFromName("always"), AdFill::Always);
    EXPECT_EQ(AdsSdk::FillFromName("never"), AdFill::Never);
    EXPECT_EQ(AdsSdk::FillFromName("slow"), AdFill::Slow);
    // An unknown name gives no value rather than a default fill.
    EXPECT_EQ(AdsSdk::FillFromName("sometimes"), std::nullopt);
}

}  // namespace
