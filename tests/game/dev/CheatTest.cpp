/*
 * Runs the main scene and checks what the developer panel does to it: five taps on a hidden spot
 * toggle it, and its own controls and methods move Dizor, wipe the save and switch the ads flag.
 * Each of these tests starts its own MainSceneRun and lets thirty frames pass before it acts. Dump
 * shows what a tap has changed, while ClosedPanel reaches the component without opening the panel.
 * The message overlay is tested in a bare scene.
 */
#include "game/dev/Cheat.h"

#include <gtest/gtest.h>

#include "game/dev/DebugText.h"
#include "game/items/CoinHolder.h"
#include "game/player/DizorController.h"
#include "game/save/Reset.h"
#include "game/save/SaveDataManager.h"
#include "scene/Engine.h"
#include "support/MainSceneRun.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {
// The panel is closed, its object inactive, until the hidden spot opens it.
Cheat* ClosedPanel(const Scene& scene) {
    // The true lets the search reach inactive objects; with no Cheat in the scene the result is
    // null.
    const auto found = scene.FindObjectsOfType<Cheat>(true);
    return found.empty() ? nullptr : found.front();
}

struct TapCase {
    const char* what;
    std::vector<float> pauses;  // before each tap after the first, in seconds
    bool open;
};

class HiddenSpot : public ::testing::TestWithParam<TapCase> {};

TEST_P(HiddenSpot, FiveQuickTapsInARowOpenTheDeveloperPanel) {
    const TapCase c = GetParam();
    MainSceneRun game({}, AdFill::Never);
    game.Frames(30);
    ASSERT_TRUE(game.Tap("OnCheat"));
    for (float pause : c.pauses) {
        // At sixty frames a second, 0.2 runs 12 frames and 0.6 runs 36 before the next tap.
        game.Frames(static_cast<int>(pause * 60.0f));
        ASSERT_TRUE(game.Tap("OnCheat"));
    }
    EXPECT_EQ(game.Dump()["panels"]["dev"], c.open) << c.what;
}

// The first tap has no pause, so four pauses make five taps and nine make ten. The second row has
// five taps too, but the last comes too late to count with the others. In the third, the first
// five open the panel and the next five close it.
INSTANTIATE_TEST_SUITE_P(Taps, HiddenSpot,
                         ::testing::Values(TapCase{"five quick taps", {0.2f, 0.2f, 0.2f, 0.2f}, true},
                                           TapCase{"four, a pause, one", {0.2f, 0.2f, 0.2f, 0.6f}, false},
                                           TapCase{"ten quick taps close it again",
                                                   std::vector<float>(9, 0.2f), false}));

TEST(DeveloperPanel, WarpJumpsBetweenTheOriginAndAFarPointAndComesHomeFromAnywhereElse) {
    MainSceneRun game({}, AdFill::Never);
    game.Frames(30);
    Cheat* cheat = ClosedPanel(game.scene());
    DizorController* dizor = DizorController::Ins(game.scene());
    ASSERT_TRUE(cheat && dizor);
    // Five units from the origin still counts as being there, since (3, 0, 4) warps out to x =
    // 400, while ten units away does not and leads home. Each row sets its own start and needs
    // nothing from the row before.
    const struct {
        Vec3 from, to;
    } cases[] = {
        {Vec3(3, 0, 4), Vec3(400, 0, 0)}, {Vec3(400, 0, 0), Vec3(0, 0, 0)}, {Vec3(0, 0, 10), Vec3(0, 0, 0)}};
    for (const auto& w : cases) {
        dizor->transform().SetPosition(w.from);
        cheat->Warp();
        EXPECT_EQ(dizor->transform().position(), w.to) << w.from.x << "," << w.from.z;
    }
}

TEST(DeveloperPanel, ResetDataReloadsTheMainSceneWithTheDefaultProgress) {
    MainSceneRun game({}, AdFill::Never);
    game.Frames(30);
    SaveDataManager::SaveCoin(5000);
    SaveDataManager::ChangedItemLevel(ItemType::Katana, 4);
    // Kept only to compare addresses; the old scene must not be read through it after the reload.
    const Scene* before = &game.scene();
    Cheat* cheat = ClosedPanel(game.scene());
    ASSERT_TRUE(cheat);
    cheat->ResetData();
    ASSERT_TRUE(game.RunUntil([&] { return &game.scene() != before; }, 2.0f)) << "the main scene reloads";
    game.Frames(10);
    EXPECT_EQ(SaveDataManager::GetSaveData(), SaveDataManager::DefaultData());
    EXPECT_EQ(CoinHolder::Ins(game.scene())->Value, 0);
}

// "Ads off" only clears the unit holder's flag: the advertisements of the manager load and show on
// as before, and a main scene made afresh starts with the switch off and the flag set.
TEST(DeveloperPanel, AdsOffClearsTheUnitHoldersFlagForThisSceneOnly) {
    MainSceneRun game({}, AdFill::Always);
    game.Frames(30);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.Tap("OnCheat"));
    ASSERT_TRUE(game.Dump()["panels"]["dev"]);
    ASSERT_EQ(game.Dump()["ads"]["enable"], true);
    // Each tap flips the switch, which starts off. Ending on true leaves the flag cleared, and the
    // load and reset checks below rely on that.
    for (const bool adsOff : {true, false, true}) {
        ASSERT_TRUE(game.Tap("AdToggle"));
        const auto dump = game.Dump();
        EXPECT_EQ(dump["ads"]["enable"], !adsOff);
        EXPECT_EQ(ClosedPanel(game.scene())->AdEnable, !adsOff);
        EXPECT_EQ(ClosedPanel(game.scene())->AdToggle->isOn(), adsOff);
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.Dump()["ads"]["interstitialLoaded"].get<bool>(); }, 10.0f))
        << "the flag holds no load back";
    Reset::Ins(game.scene())->TapReset();
    EXPECT_TRUE(game.RunUntil([&] { return game.Dump()["ads"]["kind"] == "interstitial"; }, 3.0f))
        << "nor the advertisement of the reset";

    const Scene* before = &game.scene();
    ClosedPanel(game.scene())->ResetData();
    ASSERT_TRUE(game.RunUntil([&] { return &game.scene() != before; }, 2.0f));
    game.Frames(10);
    EXPECT_EQ(game.Dump()["ads"]["enable"], true) << "the switch is not stored";
    EXPECT_FALSE(ClosedPanel(game.scene())->AdToggle->isOn());
}

TEST(DebugTextOverlay, KeepsTheLastTenMessagesEachOnItsOwnLine) {
    Scene scene;
    Text& label = scene.CreateObject("Log").AddComponent<Text>();
    DebugText& log = label.sceneObject().AddComponent<DebugText>();
    log.tmp = Ref<Text>(label);
    std::string expected;
    for (int i = 1; i <= 11; ++i) {
        log.AddLog("message " + std::to_string(i));
        // Eleven messages go in and ten are kept, so message 1 is left out; the last line also
        // ends in a newline.
        if (i >= 2) expected += "message " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(label.text, expected);
    EXPECT_EQ(log.Logs.size(), 10u);
}
}  // namespace
