// The main scene with the whole city: a frame walking down a street headless and drawn at 1280 x 720
// (the software renderer, with every graphics setting High and Low), one level-of-detail update over every
// cell, and the scene's start-up. Ratios are set against the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainSceneBench.h"
#include "content/ContentRegistry.h"
#include "content/GraphicsLevel.h"
#include "content/MainScene.h"
#include "game/city/You.h"
#include "render/HeadlessGlContext.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"

namespace {
// About 16.67 ms, the time one frame may take at 60 Hz.
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;

void RunFrames(benchmark::State& state, bool draw, bool low) {
    // Declared ahead of the scene work so that the context is still there when the scene is
    // unloaded at the end. It stays null for a headless run.
    std::unique_ptr<HeadlessGlContext> gl;
    // OpenDrawing has already marked the benchmark as skipped with its reason, so leaving here is
    // enough and no scene is loaded.
    if (draw && !(gl = bench::OpenDrawing(state))) return;
    Scene& scene = bench::LoadMainScene(draw);
    ApplyGraphicsLevel(scene, low ? GraphicsLevel::Low : GraphicsLevel::High);
    FrameLoop loop;
    loop.SetRendering(draw);
    float z = 0.0f;
    // 120 frames are two simulated seconds, 12 units of walking. The timed loop carries on from
    // the same z, so there is no jump between the two.
    for (int i = 0; i < 120; ++i) {  // the city settles
        bench::Walk(scene, z, kDt);
        loop.Step(scene, kDt);
    }
    for (auto _ : state) {
        bench::Walk(scene, z, kDt);
        loop.Step(scene, kDt);
    }
    // The counters are read before Unload, while the scene still exists.
    state.counters["components"] = static_cast<double>(scene.ComponentCount());
    if (draw) {
        const RenderStats& stats = scene.GetSystem<RenderSystem>().LastStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["vertices"] = static_cast<double>(stats.vertices);
    }
    SceneManager::Unload();
}

void BM_MainSceneFrameHeadless(benchmark::State& state) {
    RunFrames(state, false, false);
}
void BM_MainSceneFrameDrawnHigh(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_MainSceneFrameDrawnLow(benchmark::State& state) {
    RunFrames(state, true, true);
}

void BM_UpdateGridsWholeCity(benchmark::State& state) {
    Scene& scene = bench::LoadMainScene(false);
    FrameLoop loop;
    // One frame runs first, so that first-frame work stays out of the timed calls.
    loop.Step(scene, kDt);
    You* you = You::Ins(scene);
    bool low = false;
    for (auto _ : state) {
        you->UpdateGrids(low);
        // Let the staggered switches land, as they do between two updates of a game.
        state.PauseTiming();
        for (int i = 0; i < 14; ++i)
            loop.Step(scene, kDt);
        // Flipping the argument means two calls in a row never ask for the same setting, which
        // would leave the second with little to change.
        low = !low;
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(You::grid.size());
    SceneManager::Unload();
}

// Times loading plus the first frame; unloading is paused out. Content is registered once per
// process, so when this benchmark runs alone, its first iteration carries that cost too.
void BM_MainSceneStartUp(benchmark::State& state) {
    for (auto _ : state) {
        Scene& scene = bench::LoadMainScene(false);
        FrameLoop loop;
        loop.Step(scene, kDt);
        benchmark::DoNotOptimize(scene.ComponentCount());
        state.PauseTiming();
        SceneManager::Unload();
        state.ResumeTiming();
    }
}
}  // namespace

// With a minimum time the library may call the function several times, loading and settling the
// city on each call. The fixed iteration counts below give one call per repetition.
BENCHMARK(BM_MainSceneFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainSceneFrameDrawnHigh)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_MainSceneFrameDrawnLow)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_UpdateGridsWholeCity)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_MainSceneStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints the ratios of one run after the table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Ratios : benchmark::ConsoleReporter {
        // Wall-clock times, in milliseconds because every benchmark above is registered in that
        // unit; the division by kBudgetMs depends on it.
        std::map<std::string, double> ms;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looks for part of a name, because the library appends settings such as "/iterations:120" to
    // it. A benchmark that did not run gives 0.
    auto at = [&](const char* name) {
        for (auto& [k, v] : reporter.ms)
            if (k.find(name) != std::string::npos) return v;
        return 0.0;
    };
    double high = at("DrawnHigh"), low = at("DrawnLow"), headless = at("Headless"),
           update = at("UpdateGrids");
    std::printf("\nratios (this run):\n");
    // A frame of 5 ms prints 0.300; above 1 the frame misses 60 Hz.
    std::printf("  headless frame / 60 Hz budget      %.3f\n", headless / kBudgetMs);
    // Prints 0 when there is no High time to divide by.
    std::printf("  drawn frame, settings Low / High   %.3f\n", high > 0 ? low / high : 0.0);
    std::printf("  one UpdateGrids / 60 Hz budget     %.3f\n", update / kBudgetMs);
    // Here the figure counts frames' worth of waiting: 500 ms prints as 30.00.
    std::printf("  start-up (load + first frame) / budget  %.2f\n", at("StartUp") / kBudgetMs);
    benchmark::Shutdown();
    return 0;
}
