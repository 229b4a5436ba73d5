// The main scene drawn at 1280 x 720 from the four standing cameras the city's pictures are taken
// from (the street, 60 up, 400 up, the aeroplane's height over the sea), with every graphics setting
// at Low and at High: the drawn frame's time and what it sends the driver. The ratios after the
// table set each camera's Low against its High, in triangles and in time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "MainSceneBench.h"
#include "content/GraphicsLevel.h"
#include "content/MainScene.h"
#include "render/RenderSystem.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 150;

struct Pose {
    const char* name;
    Viewpoint at;
};
const Pose kPoses[] = {
    {"Street", {Vec3(600, 1.7f, 0), 270, 6}},
    {"Up60", {Vec3(600, 60, -80), 300, 35}},
    {"Up400", {Vec3(0, 400, -520), 0, 38}},
    {"OverSea", {Vec3(1500, 120, 40), 270, 8}},
};

void FromCamera(benchmark::State& state, const Pose& pose, GraphicsLevel level) {
    auto gl = bench::OpenDrawing(state);
    if (!gl) return;
    MainScene::SetViewpoint(pose.at);
    MainScene::SetGraphics(level);
    Scene& scene = bench::LoadMainScene(true);
    FrameLoop loop;
    loop.SetRendering(true);
    for (int i = 0; i < kSettleFrames; ++i)
        loop.Step(scene, kDt);
    for (auto _ : state)
        loop.Step(scene, kDt);
    const RenderStats& stats = scene.GetSystem<RenderSystem>().LastStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.SetLabel(std::string(pose.name) + " " + GraphicsLevelName(level));
    SceneManager::Unload();
    MainScene::SetViewpoint(std::nullopt);
    MainScene::SetGraphics(std::nullopt);
}
}  // namespace

int main(int argc, char** argv) {
    for (const Pose& pose : kPoses)
        for (GraphicsLevel level : {GraphicsLevel::Low, GraphicsLevel::High})
            benchmark::RegisterBenchmark(
                (std::string("BM_MainSceneFrom") + pose.name + GraphicsLevelName(level)).c_str(),
                [&pose, level](benchmark::State& s) { FromCamera(s, pose, level); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(60);
    benchmark::Initialize(&argc, argv);
    struct Ratios : benchmark::ConsoleReporter {
        std::map<std::string, std::pair<double, double>> runs;  // name: ms, triangles
        void ReportRuns(const std::vector<Run>& rs) override {
            ConsoleReporter::ReportRuns(rs);
            for (const Run& r : rs) {
                auto it = r.counters.find("triangles");
                runs[r.run_name.function_name] = {r.GetAdjustedRealTime(),
                                                  it == r.counters.end() ? 0.0 : it->second.value};
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (this run), Low / High:\n");
    for (const Pose& pose : kPoses) {
        const std::string base = std::string("BM_MainSceneFrom") + pose.name;
        auto low = reporter.runs.find(base + "Low"), high = reporter.runs.find(base + "High");
        if (low == reporter.runs.end() || high == reporter.runs.end() || high->second.first <= 0) continue;
        std::printf("  %-8s triangles %.3f   time %.3f\n", pose.name,
                    high->second.second > 0 ? low->second.second / high->second.second : 0.0,
                    low->second.first / high->second.first);
    }
    benchmark::Shutdown();
    return 0;
}
