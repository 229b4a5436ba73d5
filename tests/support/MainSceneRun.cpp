/*
 * Loads the main scene on a fresh data folder with the device clock stopped, then steps clock,
 * network, device services and scene together, one frame at a time. The settings it changes are
 * global, so the destructor puts them back after unloading the scene. Taps are played as timed
 * pointer events at positions read from the state dump.
 */
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ReplayPlayer.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "device/AdsSdk.h"
#include "device/DataDirectory.h"
#include "device/DeviceClock.h"
#include "device/DeviceServices.h"
#include "device/MainThreadQueue.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/StateDump.h"
#include "game/save/SaveDataManager.h"
#include "scene/Engine.h"
#include "scene/Screen.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

void Settle() {
    while (!AdsSdk::NetworkSettled())
        std::this_thread::yield();
}
}  // namespace

MainSceneRun::MainSceneRun(const std::vector<std::string>& places, AdFill fill) {
    Log::SetQuiet(true);
    Screen::width = 1280;
    Screen::height = 720;
    // Shut down before the data folder changes, here and in the destructor, so that no store stays
    // open across the switch.
    SaveDataManager::Shutdown();
    DataDirectory::Set(data.path);
    // What an earlier run left on its way comes in before the clock stops.
    Settle();
    MainThreadQueue::Main().Drain();
    DeviceClock::Stop();
    AdsSdk::SetFill(fill);
    RegisterContent();
    ScriptedStart::Placements().clear();
    for (const std::string& place : places)
        EXPECT_EQ(ScriptedStart::AddPlacement(place), "");
    EXPECT_EQ(ScriptedStart::SetSpawn("off"), "");
    EXPECT_TRUE(SceneManager::LoadNow(MainScene::kName));
}

// Looked up on each call, since a reload replaces the active scene; one must be loaded.
Scene& MainSceneRun::scene() const {
    return *SceneManager::Active();
}

MainSceneRun::~MainSceneRun() {
    SceneManager::Unload();
    // Late answers are waited for and drained here, so they do not land in the next run.
    Settle();
    MainThreadQueue::Main().Drain();
    ScriptedStart::Placements().clear();
    ScriptedStart::SpawnOn() = true;
    SaveDataManager::Shutdown();
    DataDirectory::Set({});
    AdsSdk::SetFill(AdFill::Always);
    DeviceClock::Start();
    Log::SetQuiet(false);
}

nlohmann::json MainSceneRun::Dump() const {
    return nlohmann::json::parse(StateDump::ToJson(scene()));
}

void MainSceneRun::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, then the network settles and is polled, so an answer due in this
        // frame arrives before the scene steps.
        DeviceClock::Advance(
            std::chrono::duration_cast<DeviceClock::Clock::duration>(std::chrono::duration<double>(kDt)));
        Settle();
        DeviceServices::PollFrame();
        loop.StepActive(kDt);
    }
}

bool MainSceneRun::Tap(const std::string& control) {
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& c : dump["controls"]) {
        if (c["name"] != control) continue;
        const Vec2 at(c["at"][0].get<float>(), c["at"][1].get<float>());
        ReplayPlayer press({{0.0f, ReplayEvent::Type::Down, 1, at}, {kDt * 3, ReplayEvent::Type::Up, 1, at}});
        // Event times count from here: down at 0, up at 3/60 = 0.05 s. The limit of 30 frames ends
        // the loop even if game time stands still.
        const float start = Time::time;
        // Until the release is in, and one frame more for what the click starts.
        for (int i = 0; i < 30 && !press.Finished(); ++i) {
            press.InjectUntil(Time::time - start);
            Frames(1);
        }
        Frames(1);
        return true;
    }
    return false;
}
