// The main scene drawn at 1280 x 720 by the software renderer, walking down a street, at each level
// of the two settings that cost the most drawing: city detail and shadows (the other graphics settings
// at High), and with every graphics setting at Low against every one at High. Ratios are of frame
// rates measured in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CpuTimeReporter.h"
#include "MainSceneBench.h"
#include "content/GraphicsLevel.h"
#include "game/settings/CityLodLevel.h"
#include "game/settings/ShadowSetting.h"
#include "scene/FrameLoop.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

enum class Vary { Everything, City, Shadow };

// Chooses `level` in the group as the panel's toggle does.
template <class T>
void Choose(const Scene& scene, SettingType level) {
    if (T* group = scene.FindSingle<T>()) group->ValueChanged(T::LevelName(level));
}

void RunDrawn(benchmark::State& state, Vary vary, SettingType level) {
    std::unique_ptr<HeadlessGlContext> gl = bench::OpenDrawing(state);
    if (!gl) return;
    Scene& scene = bench::LoadMainScene(true);
    const bool allLow = vary == Vary::Everything && level == SettingType::Low;
    ApplyGraphicsLevel(scene, allLow ? GraphicsLevel::Low : GraphicsLevel::High);
    if (vary == Vary::City) Choose<CityLodLevel>(scene, level);
    if (vary == Vary::Shadow) Choose<ShadowSetting>(scene, level);
    FrameLoop loop;
    loop.SetRendering(true);
    float z = 0.0f;
    for (int i = 0; i < 60; ++i) {  // the city settles at its level
        bench::Walk(scene, z, kDt);
        loop.Step(scene, kDt);
    }
    for (auto _ : state) {
        bench::Walk(scene, z, kDt);
        loop.Step(scene, kDt);
    }
    const RenderStats& stats = scene.GetSystem<RenderSystem>().LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    SceneManager::Unload();
}

void BM_DrawnEverything(benchmark::State& state) {
    RunDrawn(state, Vary::Everything, static_cast<SettingType>(state.range(0)));
}
void BM_DrawnCityDetail(benchmark::State& state) {
    RunDrawn(state, Vary::City, static_cast<SettingType>(state.range(0)));
}
void BM_DrawnShadows(benchmark::State& state) {
    RunDrawn(state, Vary::Shadow, static_cast<SettingType>(state.range(0)));
}

constexpr int kLow = static_cast<int>(SettingType::Low);
constexpr int kMiddle = static_cast<int>(SettingType::Middle);
constexpr int kHigh = static_cast<int>(SettingType::High);
}  // namespace

BENCHMARK(BM_DrawnEverything)
    ->Arg(kHigh)
    ->Arg(kLow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);
BENCHMARK(BM_DrawnCityDetail)
    ->Arg(kHigh)
    ->Arg(kLow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);
BENCHMARK(BM_DrawnShadows)
    ->Arg(kHigh)
    ->Arg(kMiddle)
    ->Arg(kLow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(40);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Process time counts the software renderer's own threads, which the frame waits for.
    std::printf("\nframe rate ratios in process time (this run; above 1 is faster):\n");
    reporter.PrintRatio("  every graphics setting Low / High",
                        "BM_DrawnEverything/2/iterations:40/process_time",
                        "BM_DrawnEverything/0/iterations:40/process_time");
    reporter.PrintRatio("  city detail Low / High          ",
                        "BM_DrawnCityDetail/2/iterations:40/process_time",
                        "BM_DrawnCityDetail/0/iterations:40/process_time");
    reporter.PrintRatio("  shadows Middle / High           ", "BM_DrawnShadows/2/iterations:40/process_time",
                        "BM_DrawnShadows/1/iterations:40/process_time");
    reporter.PrintRatio("  shadows Low / High              ", "BM_DrawnShadows/2/iterations:40/process_time",
                        "BM_DrawnShadows/0/iterations:40/process_time");
    benchmark::Shutdown();
    return 0;
}
