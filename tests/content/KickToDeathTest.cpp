#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ReplayPlayer.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/StateDump.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"

namespace {
using Json = nlohmann::json;

// The main scene as `--spawn off --place KIND:1@0,0,8` starts it, played with taps on the Attack
// control where the state dump says it is.
struct PlacedScene {
    FrameLoop loop;
    Scene* scene = nullptr;
    float startTime = 0.0f;

    explicit PlacedScene(const std::string& place) {
        Log::SetQuiet(true);
        Screen::width = 1280;
        Screen::height = 720;
        RegisterContent();
        ScriptedStart::Placements().clear();
        EXPECT_EQ(ScriptedStart::AddPlacement(place), "");
        EXPECT_EQ(ScriptedStart::SetSpawn("off"), "");
        SceneManager::LoadNow(MainScene::kName);
        scene = SceneManager::Active();
        startTime = Time::time;
    }
    ~PlacedScene() {
        ScriptedStart::Placements().clear();
        ScriptedStart::SpawnOn() = true;
        Log::SetQuiet(false);
    }
    Json Dump() const { return Json::parse(StateDump::ToJson(*scene)); }
    void Frames(int n, ReplayPlayer* replay = nullptr) {
        for (int i = 0; i < n; ++i) {
            if (replay) replay->InjectUntil(Time::time - startTime);
            loop.StepActive(1.0f / 60.0f);
        }
    }
    Vec2 ControlAt(const std::string& name) const {
        const Json dump = Dump();
        for (const Json& c : dump["controls"])
            if (c["name"] == name) return {c["at"][0].get<float>(), c["at"][1].get<float>()};
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
};
}  // namespace

class KickToDeath : public ::testing::TestWithParam<const char*> {};

TEST_P(KickToDeath, APlacedEnemyKickedToDeathLeavesACorpseAndPaysOnlyWhenItsCoinLands) {
    const std::string kind = GetParam();
    PlacedScene game(kind + ":1@0,0,8");
    game.Frames(60);
    Json start = game.Dump();
    ASSERT_EQ(start["enemies"].size(), 1u) << "the spawner is off; only the placed enemy";
    EXPECT_EQ(start["enemies"][0]["kind"], kind);
    EXPECT_EQ(start["enemies"][0]["level"], 1);
    EXPECT_TRUE(start["enemies"][0]["locked"]) << "in front of Dizor, in the sight, in range";
    EXPECT_EQ(start["sight"]["locked"][0], start["enemies"][0]["id"]);
    const float worth =
        start["enemies"][0]["maxDurability"].get<float>();  // a level-1 kind pays its durability

    const Vec2 attack = game.ControlAt("Attack");
    std::vector<ReplayEvent> taps;
    for (int i = 0; i < 70; ++i) {
        const float t = 1.2f + 0.5f * static_cast<float>(i);
        taps.push_back({t, ReplayEvent::Type::Down, 1, attack});
        taps.push_back({t + 0.1f, ReplayEvent::Type::Up, 1, attack});
    }
    ReplayPlayer replay(taps);
    bool sawCorpse = false, paidInFlight = false;
    int framesAfterDeath = -1;
    for (int frame = 0; frame < 60 * 37 && framesAfterDeath < 240; ++frame) {
        game.Frames(1, &replay);
        const Json now = game.Dump();
        if (!now["enemies"].empty()) continue;
        ++framesAfterDeath;
        sawCorpse = sawCorpse || now["corpses"] == 1;
        // The coin flies for about a second before it adds anything.
        if (framesAfterDeath < 40 && now["coins"] != 0) paidInFlight = true;
    }
    ASSERT_GE(framesAfterDeath, 0) << "the " << kind << " died to the kicks";
    EXPECT_TRUE(sawCorpse);
    EXPECT_FALSE(paidInFlight);
    const Json end = game.Dump();
    EXPECT_EQ(end["coins"], static_cast<int>(worth));
    EXPECT_EQ(end["coinsShown"], static_cast<int>(worth));
    // Only the arms laid and the vehicles parked about the start stay in the registry: the enemy
    // has left it.
    const size_t vehicles = game.scene->FindObjectsOfType<Vehicle>().size();
    EXPECT_EQ(end["things"].get<size_t>(), end["arms"].size() + vehicles)
        << "the dead enemy left the registry at the end of the walk's pass";
    EXPECT_TRUE(end["sight"]["locked"].empty());
}

// The gorilla strikes back from beside Dizor: his own body must not hide it from the sight.
INSTANTIATE_TEST_SUITE_P(Kinds, KickToDeath, ::testing::Values("Giraffe", "Gorilla"));

TEST(StandingStill, AnActiveKindBesideDizorTakesItsPowerFromHimAtMostOnceASecond) {
    PlacedScene game("Gorilla:1@0,0,4");
    const float power = 30.0f;  // a level-1 gorilla's
    float hp = game.Dump()["dizor"]["hp"].get<float>();
    std::vector<float> blows;  // seconds at which his health fell
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.Frames(1);
        const Json now = game.Dump();
        const float was = hp;
        hp = now["dizor"]["hp"].get<float>();
        if (hp >= was) continue;
        blows.push_back(now["time"].get<float>());
        const bool dead = now["dizor"]["dead"].get<bool>();
        // Health regenerates between blows; the last blow takes what is left.
        EXPECT_NEAR(was - hp, dead ? was : power, 0.5f) << "one blow, its power, at " << blows.back() << " s";
        if (dead) break;
    }
    ASSERT_GE(blows.size(), 2u) << "the gorilla chased and struck";
    for (size_t i = 1; i < blows.size(); ++i)
        EXPECT_GE(blows[i] - blows[i - 1], 1.0f - 1.0f / 60.0f) << "blow " << i;
}
