/*
 * Follows award coins from the drop over an enemy to the HUD counter, and checks how the counter
 * counts, sounds and reads. ChangedCoin moves Value at once, while LateValue, the text and the
 * sound catch up over about a second of frames. A flying coin adds its amount on arrival, so tests
 * of the counter alone call ChangedCoin directly. CoinScene adds the camera that turns the enemy's
 * place into a screen position.
 */
#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "device/DeviceInfo.h"
#include "game/core/InfoCanvas.h"
#include "game/items/Coin.h"
#include "game/items/CoinHolder.h"
#include "game/player/LerpCamera.h"
#include "game/ui/Lang.h"
#include "render/Camera.h"
#include "scene/Screen.h"
#include "support/HudFixture.h"
#include "ui/Text.h"

namespace {
// The real HUD, its counter and coin template, and a game camera at the origin looking along +z.
struct CoinScene : HudScene {
    CoinHolder* holder = nullptr;

    CoinScene() {
        SceneObject& eye = scene.CreateObject("Camera");
        eye.AddComponent<Camera>();
        eye.AddComponent<LerpCamera>();
        Frames(1);
        holder = CoinHolder::Ins(scene);
    }
    std::string Shown() const { return holder->CoinHolderText->text; }
    bool Ticking() const { return holder->audioSource->isPlaying(); }
};
}  // namespace

TEST(Coins, AnAwardFliesFromTheEnemyToTheCounterAndCountsOnlyOnArrival) {
    CoinScene hud;
    const Vec3 enemyAt(1, 0.5f, 6);
    Coin* coin = Coin::Drop(hud.scene, 120, enemyAt);
    ASSERT_NE(coin, nullptr);
    // The coin is destroyed on arrival, which leaves the plain pointer unusable; this ref turns
    // false instead and ends the loop below.
    Ref<SceneObject> flying(coin->sceneObject());
    EXPECT_EQ(coin->CoinText->text, "+120");
    EXPECT_EQ(flying->transform().parent(), &InfoCanvas::Ins(hud.scene)->transform());
    const Vec3 start = LerpCamera::Ins(hud.scene)->thisCamera->WorldToScreenPoint(enemyAt);
    EXPECT_NEAR(flying->transform().position().x, start.x, 1.0f) << "it starts over the enemy";
    EXPECT_NEAR(flying->transform().position().y, start.y, 1.0f);

    int frames = 0;
    // The limit of 200 frames ends the loop even if the coin does not arrive, and the frame bounds
    // then fail.
    while (flying && frames < 200) {
        EXPECT_EQ(hud.holder->Value, 0) << "nothing is added while the coin flies (frame " << frames << ")";
        hud.Frames(1);
        ++frames;
    }
    // About 0.83 to 0.92 s at 60 frames per second.
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 57);
    EXPECT_EQ(hud.holder->Value, 120);
    EXPECT_TRUE(hud.Ticking()) << "the counter counts with its sound";
    // Value already has the whole award while the shown count is still climbing.
    EXPECT_LT(hud.holder->LateValue, 120);
    hud.Frames(61);
    EXPECT_EQ(hud.holder->LateValue, 120);
    EXPECT_EQ(hud.Shown(), "Money 120");
    EXPECT_FALSE(hud.Ticking());
}

TEST(Coins, ArrivalsAddUpAndAPurchaseCountsDown) {
    CoinScene hud;
    hud.holder->ChangedCoin(50);
    hud.Frames(1);
    // Arrives while the first 50 are still being counted, and the two must add up to 75.
    hud.holder->ChangedCoin(25);
    EXPECT_EQ(hud.holder->Value, 75);
    hud.Frames(70);
    EXPECT_EQ(hud.Shown(), "Money 75");
    hud.holder->ChangedCoin(-30);
    // Two frames into the purchase the count lies strictly between 75 and 75 - 30 = 45.
    hud.Frames(2);
    EXPECT_GT(hud.holder->LateValue, 45);
    EXPECT_LT(hud.holder->LateValue, 75);
    hud.Frames(70);
    EXPECT_EQ(hud.Shown(), "Money 45");

    // Nothing to count: the sound starts and stops in the same frame.
    hud.holder->ChangedCoin(0);
    EXPECT_FALSE(hud.Ticking());
    EXPECT_EQ(hud.Shown(), "Money 45");
}

TEST(Coins, CountsBeyondWhatAFloatHoldsExactlyStillEndOnTheTrueCount) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would round to
    // 16777216. The other two fall between floats as well, and the last still fits an int.
    for (const int total : {16777217, 16777216 + 12345, 2000000001}) {
        CoinScene hud;
        hud.holder->ChangedCoin(total);
        hud.Frames(61);
        EXPECT_EQ(hud.holder->LateValue, total);
        EXPECT_EQ(hud.Shown(), "Money " + std::to_string(total));
        EXPECT_FALSE(hud.Ticking()) << total << ": the counting ended";
    }
}

TEST(Coins, ACoinDestroyedInFlightAddsNothing) {
    CoinScene hud;
    Coin* coin = Coin::Drop(hud.scene, 40, Vec3(0, 0, 5));
    hud.Frames(10);
    // Ten frames is well short of the 49 or more a flight takes, so the coin still exists here.
    Destroy(coin->sceneObject());
    hud.Frames(100);
    EXPECT_EQ(hud.holder->Value, 0);
    EXPECT_EQ(hud.Shown(), "Money 0");
}

TEST(Coins, ACoinLandsOnTheCounterWhereverTheResizedHudShowsIt) {
    CoinScene hud;
    Screen::width = 1600;
    Screen::height = 900;
    // Lets the HUD take up the new size before the coin is dropped.
    hud.Frames(2);
    Coin* coin = Coin::Drop(hud.scene, 5, Vec3(0, 0, 5));
    Ref<SceneObject> flying(coin->sceneObject());
    Vec3 last;
    for (int i = 0; i < 200 && flying; ++i) {
        // Read before the frame runs, since that frame may destroy the coin. The last value is
        // thus from just before it vanished.
        last = flying->transform().position();
        hud.Frames(1);
    }
    const Vec3 target = hud.holder->CoinTarget->position();
    EXPECT_GT(target.x, 1000.0f) << "the counter stands at the top right";
    EXPECT_NEAR(last.x, target.x, 0.5f);
    EXPECT_NEAR(last.y, target.y, 0.5f);
}

TEST(Coins, TheCounterReadsInTheDevicesLanguageFromTheStart) {
    struct Case {
        const char* code;
        const char* zero;
        const char* counted;
    };
    for (Case c : {Case{"en", "Money 0", "Money 30"}, Case{"ja", "所持金 0", "所持金 30"},
                   Case{"th", "เงิน 0", "เงิน 30"}, Case{"de", "Geld 0", "Geld 30"}}) {
        // Language and words must be in place before the scene is built, because the counter's
        // first text is checked without a change of coins.
        DeviceInfo::SetLanguageOverride(c.code);
        Lang::Reload();
        {
            CoinScene hud;
            EXPECT_EQ(hud.Shown(), c.zero) << c.code;
            hud.holder->ChangedCoin(30);
            hud.Frames(70);
            EXPECT_EQ(hud.Shown(), c.counted) << c.code;
        }
    }
    // The language setting outlives the scenes, and without this step the German of the last case
    // would carry over to later tests.
    DeviceInfo::SetLanguageOverride("");
    Lang::Reload();
}
