// The main scene's frame with Dizor running down a street through the city, with his animation,
// ground probe, camera rig and HUD: headless without drawing, and drawn at 1280 x 720 with the
// software renderer (as it comes and with every graphics setting High). Ratios are set against the 60 Hz
// frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "MainSceneBench.h"
#include "content/GraphicsLevel.h"
#include "game/input/InputProxy.h"
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;

void Run(benchmark::State& state, bool draw, bool high = false) {
    std::unique_ptr<HeadlessGlContext> gl;
    if (draw && !(gl = bench::OpenDrawing(state))) return;
    Scene& scene = bench::LoadMainScene(draw);
    if (high) ApplyGraphicsLevel(scene, GraphicsLevel::High);
    FrameLoop loop;
    loop.SetRendering(draw);
    InputProxy* input = InputProxy::Ins(scene);
    DizorController* dizor = DizorController::Ins(scene);
    if (!input || !input->moveInput || !dizor) {
        state.SkipWithError("the main scene has no Dizor or no move stick");
        return;
    }
    auto frame = [&] {
        input->moveInput->currentDir = Vec3(0, 0, 1);
        // Back to the start of the street now and then, so that the run stays in the city.
        if (dizor->transform().position().z > 200.0f) dizor->transform().SetPosition(Vec3::zero());
        loop.Step(scene, kDt);
    };
    for (int i = 0; i < 120; ++i) frame();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // Wall time per frame over the 60 Hz budget: below 1 the frame fits.
    state.counters["budget_ratio"] = ms / static_cast<double>(state.iterations()) / kBudgetMs;
    state.counters["z_reached"] = dizor->transform().position().z;
    SceneManager::Unload();
}

void BM_DizorRunningHeadless(benchmark::State& state) { Run(state, false); }
void BM_DizorRunningDrawn1280x720(benchmark::State& state) { Run(state, true); }
// Every graphics setting at High: the camera runs with him, so the sun's map moves with the view.
void BM_DizorRunningDrawnHigh(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_DizorRunningHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DizorRunningDrawn1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DizorRunningDrawnHigh)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace

BENCHMARK_MAIN();
