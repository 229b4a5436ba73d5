#pragma once

// What the benchmarks of the main scene share: a headless GL context to draw into, and the
// main scene loaded as the program loads it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "device/DataDirectory.h"
#include "game/city/You.h"
#include "render/HeadlessGlContext.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"
#include "scene/Screen.h"

namespace bench {
// Each frame's wall time in milliseconds, `n` frames of `dt` with the loop's profile collecting the
// split; `between` runs after every frame (keeping Dizor alive, say) outside the timing.
template <class Between>
std::vector<double> TimedFrames(FrameLoop& loop, Scene& scene, FrameProfile& profile, int n, float dt,
                                Between&& between) {
    loop.SetProfile(&profile);
    std::vector<double> frames;
    for (int i = 0; i < n; ++i) {
        const auto start = std::chrono::steady_clock::now();
        loop.Step(scene, dt);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        between();
    }
    loop.SetProfile(nullptr);
    return frames;
}

// A 1280 x 720 drawing context, or null (and the benchmark skipped with the reason).
inline std::unique_ptr<HeadlessGlContext> OpenDrawing(benchmark::State& state) {
    std::string error;
    Screen::width = 1280;
    Screen::height = 720;
    auto gl = HeadlessGlContext::Create(1280, 720, error);
    if (!gl) state.SkipWithError(error.c_str());
    return gl;
}

// The main scene opens a store: the benchmark's own folder, removed at exit, never the player's.
struct OwnDataFolder {
    std::filesystem::path path;
    OwnDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dizor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path = pattern;
        DataDirectory::Set(path);
    }
    ~OwnDataFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

inline Scene& LoadMainScene(bool draw) {
    static OwnDataFolder data;
    static bool registered = false;
    if (!registered) RegisterContent();
    registered = true;
    Log::SetQuiet(true);
    SceneManager::LoadNow(MainScene::kName);
    Scene& scene = *SceneManager::Active();
    if (draw) scene.GetSystem<RenderSystem>();
    return scene;
}

// Moves the point of view one frame of `dt` north along the street through the origin, at a running
// pace, and back to the south end at the north end.
inline void Walk(const Scene& scene, float& z, float dt) {
    You* you = You::Ins(scene);
    z += 6.0f * dt;
    if (z > 300.0f) z = -300.0f;
    you->transform().SetPosition(Vec3(0, 1.6f, z));
}
}  // namespace bench
