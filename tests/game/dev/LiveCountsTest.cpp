/*
 * Plays one enemy's death, Dizor's death and a reset through the main scene and compares two sorts
 * of number: PlayCounts, which add up events, and LiveCounts, which tell what the scene holds now.
 * The steps build on each other: the kill leaves the corpse that the reset must clear, and Dizor's
 * death brings up the panel whose button starts that reset.
 */
#include "game/dev/LiveCounts.h"

#include <gtest/gtest.h>

#include "game/core/PlayCounts.h"
#include "game/enemies/Enemy.h"
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "support/MainSceneRun.h"

namespace {
size_t Live(const MainSceneRun& game, LiveCounts::Kind kind) {
    return LiveCounts::Of(game.scene()).count[kind];
}
}  // namespace

// The main scene with one gorilla: its death, its coin, Dizor's death and the reset are each
// counted once, where they happen, and the registries the soak watches follow them.
TEST(LiveCounts, FollowAKillItsCoinADeathAndAResetInTheMainScene) {
    MainSceneRun game({"Gorilla:1@0,0,8"}, AdFill::Never);
    game.Frames(30);
    // These totals are static and carry over from earlier tests in the same process, so each check
    // is a difference from the values read here.
    const int64_t kills = PlayCounts::kills, deaths = PlayCounts::deaths, resets = PlayCounts::resets,
                  earned = PlayCounts::coinsEarned;
    EXPECT_EQ(Live(game, LiveCounts::Enemies), 1u);
    EXPECT_EQ(Live(game, LiveCounts::Corpses), 0u);
    EXPECT_GT(Live(game, LiveCounts::Items), 0u) << "arms and vehicles lie about the start";
    EXPECT_GT(Live(game, LiveCounts::Bodies), 0u);
    EXPECT_EQ(Live(game, LiveCounts::Objects), game.scene().ObjectCount());
    EXPECT_EQ(game.Dump()["live"]["enemies"], 1) << "the dump tells the same counts";

    Enemy* gorilla = game.scene().FindObjectOfType<Enemy>();
    ASSERT_TRUE(gorilla);
    // The kill is counted at once but the coin only when it reaches the counter, so the old total
    // is read before the blow.
    const int coins = game.Dump()["coins"];
    gorilla->GetDamage(1e6f);
    gorilla->GetDamage(1e6f);
    EXPECT_EQ(PlayCounts::kills, kills + 1) << "a second blow on the dead is no kill";
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["coins"] != coins; }, 5.0f))
        << "its coin reaches the counter";
    EXPECT_EQ(PlayCounts::coinsEarned, earned + (game.Dump()["coins"].get<int>() - coins));
    EXPECT_EQ(Live(game, LiveCounts::Enemies), 0u);
    EXPECT_EQ(Live(game, LiveCounts::Corpses), 1u);

    DizorController::Ins(game.scene())->GetDamage(1e6f);
    DizorController::Ins(game.scene())->GetDamage(1e6f);
    EXPECT_EQ(PlayCounts::deaths, deaths + 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["panels"]["dead"].get<bool>(); }, 1.5f));
    game.Frames(40);
    ASSERT_TRUE(game.Tap("NoAdReset"));
    // Four seconds at sixty frames each, by which time the reset must have emptied the registries.
    game.Frames(240);
    EXPECT_EQ(PlayCounts::resets, resets + 1);
    EXPECT_EQ(Live(game, LiveCounts::Corpses), 0u) << "the reset clears the corpses";
    EXPECT_EQ(Live(game, LiveCounts::Items), 0u) << "and the arms and vehicles";
    EXPECT_EQ(Live(game, LiveCounts::Shells) + Live(game, LiveCounts::Rockets), 0u);
}
