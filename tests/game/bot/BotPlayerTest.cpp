#include <gtest/gtest.h>

#include <set>

#include "game/bot/BotDriver.h"
#include "game/bot/BotPlayer.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "support/MainSceneRun.h"

namespace {
// The first press the bot makes on the button finger, within a few seconds of play.
const ReplayEvent* FirstButtonDown(BotPlayer& bot, const std::vector<ControlSpot>& controls,
                                   std::vector<ReplayEvent>& seen) {
    for (int frame = 0; frame < 300; ++frame)
        for (const ReplayEvent& e : bot.Think(frame / 60.0f, controls)) {
            seen.push_back(e);
            if (e.type == ReplayEvent::Type::Down && e.id == 3) return &seen.back();
        }
    return nullptr;
}
}  // namespace

TEST(BotPlayer, PressesWhatTheScreenOffersFirst) {
    const ControlSpot fire{"Fire", 1100, 600}, reset{"NoAdReset", 640, 400}, farArm{"Take:7", 300, 200},
        nearArm{"Take:9", 500, 500}, shopClose{"ShopClose", 1200, 50}, buy{"TapButton:Handgun", 700, 300};
    struct Case {
        const char* what;
        std::vector<ControlSpot> controls;
        Vec2 expected;
    } cases[] = {
        {"a reset before all else", {fire, nearArm, reset}, {640, 400}},
        {"the arm lowest on the screen", {fire, farArm, nearArm}, {500, 500}},
        {"the fire button when nothing else shows", {fire}, {1100, 600}},
        {"the shop's close when it did not open it", {buy, shopClose}, {1200, 50}},
    };
    for (const Case& c : cases) {
        BotPlayer bot(5);
        std::vector<ReplayEvent> seen;
        seen.reserve(4096);
        const ReplayEvent* down = FirstButtonDown(bot, c.controls, seen);
        ASSERT_TRUE(down) << c.what;
        EXPECT_EQ(down->position.x, c.expected.x) << c.what;
        EXPECT_EQ(down->position.y, c.expected.y) << c.what;
    }
}

TEST(BotPlayer, TheSameSeedPlaysTheSameTouchesAndEveryFingerLifts) {
    const std::vector<ControlSpot> hud{{"Move", 150, 600}, {"Turn", 1000, 400}, {"Attack", 1150, 620}};
    const auto play = [&](uint32_t seed) {
        BotPlayer bot(seed);
        std::vector<ReplayEvent> all;
        for (int frame = 0; frame < 1200; ++frame)
            for (const ReplayEvent& e :
                 bot.Think(frame / 60.0f, frame < 1100 ? hud : std::vector<ControlSpot>{}))
                all.push_back(e);
        return all;
    };
    const std::vector<ReplayEvent> a = play(3), b = play(3), c = play(4);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].t, b[i].t);
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
    }
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i)
        differs = a[i].position.x != c[i].position.x || a[i].t != c[i].t;
    EXPECT_TRUE(differs) << "another seed plays another game";
    // With the controls gone, no finger stays on the glass; every finger used went down.
    std::set<int> downs, held;
    for (const ReplayEvent& e : a) {
        if (e.type == ReplayEvent::Type::Down) {
            downs.insert(e.id);
            held.insert(e.id);
        }
        if (e.type == ReplayEvent::Type::Up) held.erase(e.id);
    }
    EXPECT_EQ(downs, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(held.empty());
}

// A minute of the main scene played by seed 1 with a handgun and three hyenas close by: it takes
// the arm, rides, fights, and leaves the scene playing.
TEST(BotPlayer, AMinuteOfTheCityTakesAnArmRidesAndFights) {
    MainSceneRun game({"Handgun@0,0,3", "Hyena:1@0,0,6", "Hyena:1@1,0,7", "Hyena:1@-1,0,8"}, AdFill::Always);
    BotPlayer bot(1);
    bool armTaken = false, rode = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        BotDriver::Play(bot, game.scene());
        game.Frames(1);
        const ArmManager* arms = game.scene().FindObjectOfType<ArmManager>();
        armTaken = armTaken || (arms && arms->currentArm);
        const DizorController* dizor = game.scene().FindObjectOfType<DizorController>();
        rode = rode || (dizor && dizor->currentVehicle);
    }
    EXPECT_TRUE(armTaken);
    EXPECT_TRUE(rode);
    EXPECT_GE(bot.tally().attacks, 1);
    ASSERT_TRUE(game.scene().FindObjectOfType<DizorController>());
}
