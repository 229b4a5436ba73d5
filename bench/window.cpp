// The main scene drawn into a real window at 1280 x 720 while the point of view walks down a street,
// with every graphics setting at High and at Low. Presenting does not wait for the display, so the
// frame rate is what the renderer and the driver can draw, comparable with another program drawing
// into the same X server (scripts/bench-gpu sets it beside glmark2). Skipped where no window opens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "MainSceneBench.h"
#include "app/Window.h"
#include "app/WindowPlayMeter.h"
#include "content/GraphicsLevel.h"
#include "render/RenderOutput.h"
#include "scene/FrameLoop.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;

void RunWindowed(benchmark::State& state, GraphicsLevel level) {
    std::string error;
    auto window = Window::Open("Dizor benchmark", 1280, 720, false, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    window->SetWaitForRefresh(false);
    Scene& scene = bench::LoadMainScene(true);
    ApplyGraphicsLevel(scene, level);
    FrameLoop loop;
    loop.SetRendering(true);
    float z = 0.0f;
    // Where a frame's wall time goes: the game's frame with its drawing sent, and the present.
    double stepMs = 0.0, presentMs = 0.0;
    auto frame = [&] {
        using Clock = std::chrono::steady_clock;
        window->PollEvents();
        bench::Walk(scene, z, kDt);
        const auto start = Clock::now();
        loop.Step(scene, kDt);
        const auto drawn = Clock::now();
        window->Present();
        stepMs += std::chrono::duration<double, std::milli>(drawn - start).count();
        presentMs += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
    };
    for (int i = 0; i < kSettleFrames; ++i)
        frame();
    stepMs = presentMs = 0.0;
    WindowPlayMeter meter;
    for (auto _ : state) {
        frame();
        meter.CountFrame();
    }
    state.counters["fps"] = meter.Fps();
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = stepMs / frames;
    state.counters["present_ms"] = presentMs / frames;
    // Processor seconds of the whole process, the driver's threads included, per second drawn.
    state.counters["cpu_per_s"] = meter.CpuPerSecond();
    state.counters["view_w"] = RenderOutput::SceneWidth();
    state.counters["view_h"] = RenderOutput::SceneHeight();
    state.SetLabel(GraphicsLevelName(level));
    SceneManager::Unload();
}

void BM_MainSceneWindowedHigh(benchmark::State& state) {
    RunWindowed(state, GraphicsLevel::High);
}
void BM_MainSceneWindowedLow(benchmark::State& state) {
    RunWindowed(state, GraphicsLevel::Low);
}
}  // namespace

// Fixed counts: each run loads the city once, and a repeated estimate would load it again.
BENCHMARK(BM_MainSceneWindowedHigh)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();
BENCHMARK(BM_MainSceneWindowedLow)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();
BENCHMARK_MAIN();
