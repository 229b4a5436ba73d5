#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "game/core/World.h"
#include "game/items/CoinHolder.h"
#include "game/save/Reset.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/DeadPanelManager.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "support/MainSceneRun.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
struct ReplayCase {
    const char* control;
    AdFill fill;
    bool interstitial;
};

class ResetReplay : public ::testing::TestWithParam<ReplayCase> {};

// Dizor dies to a strong enemy beside him; a tap on the death panel's control starts over.
TEST_P(ResetReplay, DeathThenResetLeavesDizorAloneAtTheOriginWithFullHealth) {
    const ReplayCase c = GetParam();
    MainSceneRun game({"Trex:10@0,0,3"}, c.fill);
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["dizor"]["dead"].get<bool>(); }, 30.0f))
        << "the T-rex kills him";
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["panels"]["dead"].get<bool>(); }, 1.5f))
        << "the death panel comes a second later";
    game.Frames(40);  // its slide has landed
    const nlohmann::json before = game.Dump();
    EXPECT_FALSE(before["arms"].empty()) << "arms lay about the start";
    EXPECT_FALSE(before["enemies"].empty());
    const int coins = before["coins"];
    // Over the death panel only its own two controls take a tap; what lies under it is not offered.
    const Rect panel = DeadPanelManager::Ins(game.scene())->Panel->rectTransform().ScreenRect();
    for (const nlohmann::json& control : before["controls"]) {
        const float x = control["at"][0], y = Screen::height - control["at"][1].get<float>();
        const bool under =
            x > panel.x && x < panel.x + panel.width && y > panel.y && y < panel.y + panel.height;
        if (under) {
            EXPECT_TRUE(control["name"] == "TapReset" || control["name"] == "NoAdReset") << control;
        }
    }
    const SaveData stored = SaveDataManager::GetSaveData();

    Reset* reset = Reset::Ins(game.scene());
    ASSERT_TRUE(reset);
    ASSERT_TRUE(game.Tap(c.control));
    ASSERT_TRUE(reset->Running());
    bool sawInterstitial = false, blockedWhileCovered = false;
    game.RunUntil(
        [&] {
            const nlohmann::json now = game.Dump();
            sawInterstitial = sawInterstitial || now["ads"]["kind"] == "interstitial";
            if (now["panels"]["reset"] == 1.0) blockedWhileCovered = reset->Panel->raycastTarget;
            return !reset->Running();
        },
        4.0f);
    ASSERT_FALSE(reset->Running()) << "the reset ends in about one and a half seconds";
    const nlohmann::json end = game.Dump();
    EXPECT_EQ(end["dizor"]["position"], nlohmann::json::array({0, 0, 0}));
    EXPECT_EQ(end["dizor"]["hp"], 100);
    EXPECT_FALSE(end["dizor"]["dead"]);
    EXPECT_FALSE(end["dizor"]["rag"]);
    EXPECT_TRUE(end["enemies"].empty());
    EXPECT_EQ(end["corpses"], 0);
    EXPECT_TRUE(end["arms"].empty());
    EXPECT_EQ(end["rockets"], 0);
    EXPECT_TRUE(game.scene().FindObjectsOfType<Vehicle>().empty());
    EXPECT_FALSE(end["panels"]["dead"]) << "the death panel slid out";
    EXPECT_EQ(end["panels"]["reset"], 0);
    EXPECT_TRUE(blockedWhileCovered) << "touches do not reach the game under the cover";
    EXPECT_FALSE(reset->Panel->raycastTarget);
    EXPECT_EQ(end["coins"], coins);
    EXPECT_EQ(SaveDataManager::GetSaveData().ItemLevel, stored.ItemLevel);
    EXPECT_EQ(SaveDataManager::GetSaveData().Setting, stored.Setting);
    EXPECT_EQ(sawInterstitial, c.interstitial);
    World* world = World::Ins(game.scene());
    ASSERT_TRUE(world && world->Music);
    EXPECT_TRUE(world->Music->isPlaying()) << "the music plays again";
}

INSTANTIATE_TEST_SUITE_P(BothWays, ResetReplay,
                         ::testing::Values(ReplayCase{"NoAdReset", AdFill::Always, false},
                                           ReplayCase{"TapReset", AdFill::Always, true},
                                           ReplayCase{"TapReset", AdFill::Never, false}));

// Only the reset with an advertisement stores the coins and silences the death jingle.
TEST(ResetKeeps, OnlyTheResetWithAnAdvertisementWritesTheCoinsAndStopsTheJingle) {
    MainSceneRun game({}, AdFill::Never);
    game.Frames(30);
    Reset* reset = Reset::Ins(game.scene());
    CoinHolder* coins = CoinHolder::Ins(game.scene());
    World* world = World::Ins(game.scene());
    ASSERT_TRUE(reset && coins && world && world->celebrate);
    coins->Value = 4321;
    world->celebrate->Play();
    reset->NoAdReset();
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 0);
    EXPECT_TRUE(world->celebrate->isPlaying());
    game.Frames(120);
    reset->TapReset();
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 4321);
    EXPECT_FALSE(world->celebrate->isPlaying());
    game.RunUntil([&] { return !reset->Running(); }, 4.0f);
    EXPECT_EQ(coins->Value, 4321) << "the reset keeps the coins";
}
// A second tap while the cover fades in starts the reset anew: the world is cleared only under the
// second routine's cover, and the reset ends a whole reset after the second tap.
TEST(ResetTwice, ASecondTapStartsTheResetAnewFromTheCover) {
    MainSceneRun game({}, AdFill::Never);
    game.Frames(30);
    Reset* reset = Reset::Ins(game.scene());
    ASSERT_TRUE(reset);
    ASSERT_FALSE(game.Dump()["arms"].empty());
    reset->NoAdReset();
    game.Frames(18);
    const nlohmann::json halfCovered = game.Dump();
    EXPECT_GT(halfCovered["panels"]["reset"], 0.0);
    EXPECT_LT(halfCovered["panels"]["reset"], 1.0);
    reset->NoAdReset();
    game.Frames(30);  // past the moment the first reset alone would have cleared the world
    EXPECT_FALSE(game.Dump()["arms"].empty()) << "the first routine was stopped before it cleared anything";
    game.Frames(15);
    EXPECT_TRUE(game.Dump()["arms"].empty()) << "cleared under the second cover";
    game.Frames(33);  // 1.3 s after the second tap; a single reset would have ended by now
    EXPECT_TRUE(reset->Running());
    game.Frames(24);
    EXPECT_FALSE(reset->Running());
    EXPECT_EQ(game.Dump()["panels"]["reset"], 0);
}
}  // namespace
