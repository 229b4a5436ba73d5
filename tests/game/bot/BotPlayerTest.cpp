#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/bot/BotDriver.h"
#include "game/bot/BotPlayer.h"
#include "game/core/ThingManager.h"
#include "game/enemies/DeadLock.h"
#include "game/items/CoinHolder.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "support/MainSceneRun.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {
// The first press the bot makes on its button finger, within a few seconds of play.
std::optional<ReplayEvent> FirstButtonDown(BotPlayer& bot, const std::vector<ControlSpot>& controls,
                                           const BotSight& sight) {
    for (int frame = 0; frame < 300; ++frame)
        for (const ReplayEvent& e : bot.Think(frame / 60.0f, controls, sight))
            if (e.type == ReplayEvent::Type::Down && e.id == 3) return e;
    return std::nullopt;
}

// An enemy `metres` ahead of a Dizor who stands at the origin facing +z, `degrees` to his right.
BotSight::Body EnemyAt(float metres, float degrees, bool locked) {
    const float a = degrees * Mathf::Deg2Rad;
    BotSight::Body e;
    e.id = "e1";
    e.position = Vec3(std::sin(a), 0, std::cos(a)) * metres;
    e.locked = locked;
    return e;
}
}  // namespace

TEST(BotPlayer, PressesWhatTheScreenOffersFirst) {
    const ControlSpot fire{"Fire", 1100, 600}, reset{"NoAdReset", 640, 400}, farArm{"Take:7", 300, 200},
        nearArm{"Take:9", 500, 500}, shopClose{"ShopClose", 1200, 50}, cheap{"TapButton:Handgun", 700, 300},
        dear{"TapButton:Sniper", 900, 300}, move{"Move", 150, 500}, view{"View", 920, 250};
    BotSight dead;
    dead.dead = true;
    BotSight armed;
    armed.arm = "Handgun";
    armed.enemies = {EnemyAt(8, 0, true)};
    BotSight unlocked = armed;
    unlocked.enemies = {EnemyAt(8, 0, false)};
    BotSight shopping;
    shopping.coins = 300;
    shopping.cards = {{"Sniper", 0, 5000.0f, false}, {"Handgun", 0, 100.0f, false}};
    struct Case {
        const char* what;
        std::vector<ControlSpot> controls;
        BotSight sight;
        std::optional<Vec2> expected;
    } cases[] = {
        {"a reset before all else", {fire, nearArm, reset}, dead, Vec2(640, 400)},
        {"the arm lowest on the screen with empty hands", {fire, farArm, nearArm}, {}, Vec2(500, 500)},
        {"fire when the sight locks an enemy", {fire, move, view}, armed, Vec2(1100, 600)},
        {"no fire while nothing is locked", {fire, move, view}, unlocked, std::nullopt},
        {"the card the coins reach, not the dear one", {shopClose, dear, cheap}, shopping, Vec2(700, 300)},
        {"the shop's close when nothing is affordable", {dear, shopClose}, {}, Vec2(1200, 50)},
    };
    for (const Case& c : cases) {
        BotPlayer bot(5);
        const std::optional<ReplayEvent> down = FirstButtonDown(bot, c.controls, c.sight);
        ASSERT_EQ(down.has_value(), c.expected.has_value()) << c.what;
        if (!down) continue;
        EXPECT_EQ(down->position.x, c.expected->x) << c.what;
        EXPECT_EQ(down->position.y, c.expected->y) << c.what;
    }
}

// The view finger drags toward the side the enemy stands on, the stick pushes ahead, and a kick
// comes once it is close; the same seed gives the same touches, and no finger stays down when the
// controls go.
TEST(BotPlayer, TurnsWalksAndKicksTheSameWayForTheSameSeedAndLiftsEveryFinger) {
    const std::vector<ControlSpot> hud{{"Move", 150, 600}, {"View", 920, 250}, {"Attack", 1150, 620}};
    const auto play = [&](uint32_t seed, float degrees) {
        BotSight sight;
        sight.enemies = {EnemyAt(2.0f, degrees, false)};
        BotPlayer bot(seed);
        std::vector<ReplayEvent> all;
        for (int frame = 0; frame < 1200; ++frame)
            for (const ReplayEvent& e :
                 bot.Think(frame / 60.0f, frame < 1100 ? hud : std::vector<ControlSpot>{}, sight))
                all.push_back(e);
        return all;
    };
    const std::vector<ReplayEvent> a = play(3, 20.0f), b = play(3, 20.0f), left = play(3, -20.0f);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].t, b[i].t);
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
    }
    const auto viewDrag = [](const std::vector<ReplayEvent>& events) {
        for (const ReplayEvent& e : events)
            if (e.id == 2 && e.type == ReplayEvent::Type::Move) return e.position.x - 920.0f;
        return 0.0f;
    };
    EXPECT_GT(viewDrag(a), 0.0f) << "an enemy on the right drags the view right";
    EXPECT_LT(viewDrag(left), 0.0f);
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

// Facing a wall with one side open, it turns to the open side: on foot by dragging the view, in a
// car by steering; in an aeroplane it opens the throttle and then pulls the nose up.
TEST(BotPlayer, TurnsToTheOpenSideOfAWallAndTakesOffAsAPersonDoes) {
    const ControlSpot view{"View", 920, 250}, left{"Left", 100, 600}, right{"Right", 250, 600};
    const std::vector<ControlSpot> walk{{"Move", 150, 600}, view},
        car{{"GetOff", 1200, 60}, {"Accel", 1150, 600}, {"Back", 1000, 600}, left, right},
        plane{{"GetOff", 1200, 60}, {"Accel", 1150, 600}, {"Move", 150, 600}};
    // The first frame stands on foot, so a ride starts on the next; then `seconds` of play, rolling
    // ahead at `speed` metres a second.
    const auto play = [](const std::vector<ControlSpot>& controls, BotSight sight, float seconds,
                         float speed = 0.0f) {
        BotPlayer bot(4);
        std::vector<ReplayEvent> all;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            BotSight now = sight;
            now.riding = sight.riding && frame > 0;
            now.me.z = speed * frame / 60.0f;
            for (const ReplayEvent& e : bot.Think(frame / 60.0f, controls, now))
                all.push_back(e);
        }
        return all;
    };
    const auto walled = [](float openLeft, float openRight, bool riding) {
        BotSight s;
        s.open = 2.0f;
        s.openLeft = openLeft;
        s.openRight = openRight;
        s.riding = riding;
        return s;
    };
    struct Case {
        const char* what;
        std::vector<ControlSpot> controls;
        BotSight sight;
        int finger;
        float x;  // where that finger should press or drag toward, left or right of `from`
        float from;
    } cases[] = {
        {"on foot, open on the right", walk, walled(3.0f, 50.0f, false), 2, 1.0f, 920},
        {"on foot, open on the left", walk, walled(50.0f, 3.0f, false), 2, -1.0f, 920},
        {"in a car, open on the left", car, walled(50.0f, 3.0f, true), 4, -1.0f, 175},
        {"in a car, open on the right", car, walled(3.0f, 50.0f, true), 4, 1.0f, 175},
    };
    for (const Case& c : cases) {
        float x = 0.0f;
        for (const ReplayEvent& e : play(c.controls, c.sight, 3.0f))
            if (e.id == c.finger && e.type != ReplayEvent::Type::Up && e.position.x != c.from) {
                x = e.position.x - c.from;
                break;
            }
        EXPECT_GT(x * c.x, 0.0f) << c.what;
    }
    BotSight up;
    up.riding = true;
    std::vector<Key> pressed;
    for (const ReplayEvent& e : play(plane, up, 8.0f, 10.0f))
        if (e.type == ReplayEvent::Type::Key && e.down) pressed.push_back(e.key);
    EXPECT_EQ(pressed, (std::vector<Key>{Key::LeftShift, Key::S})) << "the throttle first, the nose later";
}

// A minute of the city played by seed 1 through its touches alone, with an arm, a scooter and a
// few enemies about: it takes the arm, kills, rides, dies and resets, and the registries stay small.
TEST(BotPlayer, AMinuteOfTheCityTakesAnArmKillsRidesDiesAndResets) {
    MainSceneRun game(
        {"Handgun@0,0,3", "Hyena:1@2,0,9", "Hyena:1@-2,0,10", "Scooter@-6,0.5,2", "Gorilla:8@0,0,-45"},
        AdFill::Always);
    BotPlayer bot(1);
    bool arm = false, ride = false, kill = false, death = false, reset = false;
    size_t things = 0, corpses = 0;
    const int coins = CoinHolder::Ins(game.scene())->Value;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        BotDriver::Play(bot, game.scene());
        game.Frames(1);
        const Scene& s = game.scene();
        const DizorController* dizor = s.FindObjectOfType<DizorController>();
        const ArmManager* arms = s.FindObjectOfType<ArmManager>();
        ASSERT_TRUE(dizor) << "frame " << frame;
        arm = arm || (arms && arms->currentArm);
        ride = ride || dizor->currentVehicle;
        reset = reset || (death && !dizor->Dead);
        death = death || dizor->Dead;
        kill = kill || CoinHolder::Ins(s)->Value > coins;
        things = std::max(things, s.FindObjectOfType<ThingManager>()->Things.size());
        corpses = std::max(corpses, s.FindObjectsOfType<DeadLock>().size());
    }
    EXPECT_TRUE(arm);
    EXPECT_TRUE(kill) << "coins come only from kills here";
    EXPECT_TRUE(ride);
    EXPECT_TRUE(death);
    EXPECT_TRUE(reset);
    EXPECT_GE(bot.tally().kills, 1);
    EXPECT_LE(things, 40u) << "the city's own items, the placed ones and a few drops";
    EXPECT_LE(corpses, 4u);
}

// The program itself, in fresh processes with progress of their own: one seed twice gives the
// same game to the byte, another seed another game.
TEST(BotPlayer, TheSameSeedPlaysTheSameGameInTheProgram) {
    const TempFolder dir;
    const auto play = [&](const std::string& name, int seed) {
        const std::filesystem::path data = dir.path / (name + "-data"), dump = dir.path / (name + ".json");
        std::filesystem::create_directories(data);
        const ProgramExit run = RunProgram(std::string(DIZOR_PROGRAM) + " --headless --frames 1800 --bot " +
                                           std::to_string(seed) + " --seed 3 --data-dir " + data.string() +
                                           " --dump-state " + dump.string());
        EXPECT_EQ(run.code, 0) << run.output;
        std::ifstream in(dump);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = play("first", 1), second = play("second", 1), other = play("other", 2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}
