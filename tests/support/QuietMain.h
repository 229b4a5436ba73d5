/*
 * Loads the main scene with spawning off and at most one placement, then steps it at 60 frames per
 * second. Placements and the spawn switch are global and read by the scene, so they are set before
 * loading and reset on destruction.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/dev/ScriptedStart.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"

// The main scene as a scripted run with the spawner off starts it.
struct QuietMain {
    FrameLoop loop;
    Scene* scene = nullptr;
    explicit QuietMain(const std::string& place = "") {
        Log::SetQuiet(true);
        Screen::width = 1280;
        Screen::height = 720;
        RegisterContent();
        ScriptedStart::Placements().clear();
        if (!place.empty()) {
            EXPECT_EQ(ScriptedStart::AddPlacement(place), "");
        }
        EXPECT_EQ(ScriptedStart::SetSpawn("off"), "");
        SceneManager::LoadNow(MainScene::kName);
        // Fetched once after loading, so it does not follow a later scene change.
        scene = SceneManager::Active();
    }
    ~QuietMain() {
        ScriptedStart::Placements().clear();
        ScriptedStart::SpawnOn() = true;
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.StepActive(1.0f / 60.0f);
    }
};
