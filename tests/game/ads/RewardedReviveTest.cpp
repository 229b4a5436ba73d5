/*
 * Plays the main scene in simulated runs and checks the offer to revive a dead Dizor for an
 * advertisement, the place of its button on the screen, and the interstitial's close control. Each
 * test steps frames until a condition holds, acts by tapping a named control or by calling a
 * component directly, then reads the result from a JSON dump of the game or from the scene's
 * components. The waits carry a limit, so a condition that never comes fails the test instead of
 * hanging it.
 */
#include <gtest/gtest.h>

#include "game/ads/HouseAdPresenter.h"
#include "game/ads/RewardedAdButton.h"
#include "game/dev/DebugText.h"
#include "game/input/InputUIManager.h"
#include "game/player/DizorController.h"
#include "game/ui/DeadPanelManager.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "support/MainSceneRun.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
using Json = nlohmann::json;

// One way the player treats the advertisement and what must follow. The logs are compared as a
// whole and in order, so an extra line fails the test just as a missing one does.
struct WatchCase {
    bool closeEarly;
    int paid;
    std::deque<std::string> logs;
};

class RewardedRevive : public ::testing::TestWithParam<WatchCase> {};

// Dead beside a strong enemy, the player takes the offer of the rewarded advertisement.
TEST_P(RewardedRevive, ClearsTheEnemiesRevivesDizorWhereHeLiesAndPaysOnlyForAnAdvertisementWatchedToTheEnd) {
    const WatchCase c = GetParam();
    MainSceneRun game({"Trex:10@0,0,3"}, AdFill::Always);
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["dizor"]["dead"].get<bool>(); }, 30.0f));
    // The dump is kept in a named variable because, before C++23, a range-for directly over
    // game.Dump()["controls"] would walk a member of a temporary that is already destroyed.
    const auto offered = [&] {
        const Json now = game.Dump();
        for (const Json& control : now["controls"])
            if (control["name"] == "ShowRewardedAd") return true;
        return false;
    };
    ASSERT_TRUE(game.RunUntil(offered, 70.0f)) << "the button slides in while an advertisement is ready";
    game.Frames(35);  // its slide has landed
    const Json before = game.Dump();
    // There must be enemies at this point, or finding none after the tap would prove nothing.
    ASSERT_FALSE(before["enemies"].empty());
    ASSERT_TRUE(before["panels"]["dead"]);
    ASSERT_TRUE(game.Tap("ShowRewardedAd"));
    game.Frames(10);  // the SDK opens it from its own thread a moment later

    const Json revived = game.Dump();

    // These checks run while the advertisement is still open, as its kind below shows, so the
    // revival comes with its opening and does not wait for the reward.
    EXPECT_TRUE(revived["enemies"].empty());
    EXPECT_EQ(revived["corpses"], 0) << "the enemies leave without rag dolls";
    EXPECT_FALSE(revived["dizor"]["dead"]);
    EXPECT_EQ(revived["dizor"]["hp"], 100);
    // Only x and z are compared; the height, axis 1, may change.
    for (int axis : {0, 2})
        EXPECT_NEAR(revived["dizor"]["position"][axis].get<float>(),
                    before["dizor"]["position"][axis].get<float>(), 0.5f)
            << "where he lies";
    EXPECT_EQ(revived["ads"]["kind"], "rewarded");
    EXPECT_FALSE(revived["ads"]["rewardedButton"]);

    if (c.closeEarly) {
        game.Frames(60);
        ASSERT_TRUE(game.Tap("AdClose")) << "a rewarded advertisement may be closed at any time";
    }
    // Eight seconds let an unclosed advertisement run to its end by itself. After an early close,
    // the same wait shows that no payment comes late.
    game.Frames(60 * 8);
    const Json end = game.Dump();
    EXPECT_TRUE(end["ads"]["kind"].is_null()) << "the advertisement has closed";
    EXPECT_EQ(end["coins"], c.paid);
    EXPECT_FALSE(end["panels"]["dead"]) << "alive, he is no longer told that he died";
    for (const Json& control : end["controls"])
        EXPECT_NE(control["name"], "TapReset");
    const DebugText* log = DebugText::Ins(game.scene());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Logs, c.logs);
}

// Watched to the end, the run logs all three lines and ends with 1000 coins. Closed early, it
// stops at "Show()" and ends with none.
INSTANTIATE_TEST_SUITE_P(
    WatchedOrClosed, RewardedRevive,
    ::testing::Values(WatchCase{false, 1000, {"Show()", "Rewarded()", "RewardedCallBack()"}},
                      WatchCase{true, 0, {"Show()"}}));

// Revived in the second between his death and the death panel, Dizor never sees the panel.
TEST(RewardedRevive, WithinTheSecondAfterDeathTheDeathPanelNeverComes) {
    MainSceneRun game({}, AdFill::Always);
    // ShowRewardedAd is called directly below, without waiting for the button to appear, so the
    // advertisement has to be loaded first.
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["ads"]["rewardedLoaded"].get<bool>(); }, 10.0f));
    DizorController* dizor = DizorController::Ins(game.scene());
    RewardedAdButton* button = RewardedAdButton::Ins(game.scene());
    ASSERT_TRUE(dizor && button);
    dizor->Die();
    ASSERT_TRUE(dizor->Dead);
    // Half a second, inside the one-second gap between the death and its panel.
    game.Frames(30);
    button->ShowRewardedAd();
    EXPECT_FALSE(dizor->Dead);
    bool panelSeen = false;
    // Ninety more frames reach two seconds after the death, well past the moment the panel was
    // due. Looking at every frame also catches a panel that shows only briefly.
    for (int i = 0; i < 90; ++i, game.Frames(1))
        panelSeen = panelSeen || game.Dump()["panels"]["dead"].get<bool>();
    EXPECT_FALSE(panelSeen);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// x 0 to 10 and one starting at x 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Offered to a dead Dizor, the button stands clear of the death panel and of every HUD control of
// any layout, on wide and on square screens.
TEST(RewardedButton, StandsClearOfTheDeathPanelAndEveryControlAtSixteenByNineAndFourByThree) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MainSceneRun game({"Trex:10@0,0,3"}, AdFill::Always);
        Screen::width = w;
        Screen::height = h;
        ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["panels"]["dead"].get<bool>(); }, 30.0f));
        RewardedAdButton* button = RewardedAdButton::Ins(game.scene());
        ASSERT_TRUE(button);
        ASSERT_TRUE(game.RunUntil([&] { return button->showing; }, 70.0f));
        // The button is measured only after its slide has had time to land.
        game.Frames(40);
        bool listed = false;
        const Json dump = game.Dump();
        for (const Json& control : dump["controls"])
            listed = listed || control["name"] == "ShowRewardedAd";
        EXPECT_TRUE(listed) << "a tap at its centre reaches it";
        const Rect offer = button->ButtonObj->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(offer.x, 0.0f);
        EXPECT_LE(offer.x + offer.width, static_cast<float>(w));
        EXPECT_FALSE(
            Overlap(offer, DeadPanelManager::Ins(game.scene())->Panel->rectTransform().ScreenRect()));
        const InputUIManager* hud = InputUIManager::Ins(game.scene());
        ASSERT_TRUE(hud);
        // Nothing here asks whether a control is active, so those of layouts not on screen now are
        // checked too.
        for (const Ref<SceneObject>* c :
             {&hud->Turn, &hud->GetOff, &hud->Aim, &hud->Throw, &hud->Attack, &hud->Fire, &hud->Left,
              &hud->Right, &hud->Accel, &hud->Back, &hud->Stop, &hud->Move, &hud->TankFire}) {
            ASSERT_TRUE(*c);
            SCOPED_TRACE((*c)->name);
            EXPECT_FALSE(Overlap(offer, (*c)->GetComponent<RectTransform>()->ScreenRect()));
        }
    }
}

// The interstitial's close control comes only after a few seconds; a tap before that does nothing.
TEST(HouseInterstitial, OffersItsCloseControlOnlyAfterAFewSeconds) {
    MainSceneRun game({}, AdFill::Always);
    game.Frames(30);
    HouseAdPresenter* presenter = HouseAdPresenter::Ins(game.scene());
    ASSERT_TRUE(presenter);
    // The flag watched starts as true so that the last check can pass only if the callback really
    // delivered false.
    bool closed = false, watched = true;
    presenter->Show(AdKind::Interstitial, [&](bool toEnd) {
        closed = true;
        watched = toEnd;
    });
    game.Frames(60);
    presenter->Close();
    EXPECT_FALSE(closed) << "too early";
    EXPECT_TRUE(game.Dump()["ads"]["kind"] == "interstitial");
    // These frames come on top of the 60 already played, so the tap falls about a second after the
    // close control is due.
    game.Frames(static_cast<int>(presenter->CloseAfter * 60.0f));
    EXPECT_TRUE(game.Tap("AdClose"));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(watched);
}
}  // namespace
