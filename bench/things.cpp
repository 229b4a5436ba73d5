// The thing registry's walk spreads its work over frames, 31 Things a frame and one enemy's rays a
// frame, so its cost per frame must not grow with the number of Things: 1,000 against 100.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "CpuTimeReporter.h"

#include "game/core/Thing.h"
#include "game/core/ThingManager.h"
#include "game/input/SiteManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace {
struct Crate : Thing {};

// A camera looking along +z at Dizor's point, the sight's frame in the middle of the screen, and
// `count` Things around: nine in ten arms scattered in front and behind, one in ten enemies, eight
// of them inside the sight. The Things' own per-frame steps are switched off; without the registry
// (`walk` 0) the same scene shows what a frame costs besides the walk.
void Walk(benchmark::State& state) {
    const bool walk = state.range(1) != 0;
    Log::SetQuiet(true);
    Screen::width = 1280;
    Screen::height = 720;
    Random::InitState(7);
    Scene scene;
    scene.BeginBuild();
    SceneObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition(Vec3(0, 2, -4));
    eye.AddComponent<Camera>();
    eye.AddComponent<LerpCamera>();
    scene.CreateObject("Dizor").AddComponent<DizorController>();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& frame = canvas.CreateChild("Site");
    RectTransform& rt = frame.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0.3f, 0.2f), Vec2(0.7f, 0.8f));
    rt.SetSizeDelta(Vec2(0, 0));
    scene.CreateObject("Sight").AddComponent<SiteManager>();
    ThingManager& manager = scene.CreateObject("ThingManager").AddComponent<ThingManager>();
    if (!walk) DestroyImmediate(manager.sceneObject());
    for (const auto& [name, corner] : {std::pair{"LB", Vec2(0, 0)}, std::pair{"RT", Vec2(1, 1)}}) {
        RectTransform& marker = frame.CreateChild(name).AddComponent<RectTransform>();
        marker.SetAnchors(corner, corner);
        marker.SetSizeDelta(Vec2(0, 0));
        if (walk)
            (corner.x == 0 ? manager.SiteLeftBottom : manager.SiteRightTop) = Ref<RectTransform>(marker);
    }
    scene.FinishLoading();
    const int count = static_cast<int>(state.range(0));
    int inSight = 0;
    for (int i = 0; i < count; ++i) {
        const bool enemy = i % 10 == 0;
        const bool sighted = enemy && inSight < 8;
        inSight += sighted ? 1 : 0;
        const Vec3 at = sighted ? Vec3(static_cast<float>(inSight) * 0.4f - 1.6f, 0, 10)
                                : Vec3(Random::Range(-60.0f, 60.0f), 0, Random::Range(-60.0f, 60.0f));
        SceneObject& obj = scene.CreateObject("Thing");
        obj.transform().SetPosition(at);
        obj.AddComponent<BoxCollider>(Vec3(0.8f, 1.6f, 0.8f));
        Crate& thing = obj.AddComponent<Crate>();
        thing.thingType = enemy ? ThingType::Enemy : ThingType::Arm;
        for (float h : {0.2f, 0.8f, 1.4f}) {
            SceneObject& probe = obj.CreateChild("Probe");
            probe.transform().SetLocalPosition(Vec3(0, h, 0));
            thing.InSitePosList.emplace_back(probe.transform());
        }
        thing.Initialize();
        thing.SetEnabled(false);
    }
    FrameLoop loop;
    for (int i = 0; i < 200; ++i)
        loop.Step(scene, 1.0f / 60.0f);
    const int passes = walk ? manager.passes() : 0;
    // Frames in which the walk measured a whole batch of 31, timed apart: the walk's busiest frame.
    double batchSeconds = 0.0;
    long long batchFrames = 0;
    for (auto _ : state) {
        const long long before = walk ? manager.measured() : 0;
        const auto begin = std::chrono::steady_clock::now();
        loop.Step(scene, 1.0f / 60.0f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (walk ? manager.measured() - before == ThingManager::kBatch : true) {
            batchSeconds += seconds;
            ++batchFrames;
        }
    }
    state.counters["registered"] = walk ? static_cast<double>(manager.Things.size()) : 0.0;
    state.counters["passes"] = walk ? static_cast<double>(manager.passes() - passes) : 0.0;
    state.counters["batchFrameUs"] =
        batchFrames > 0 ? batchSeconds / static_cast<double>(batchFrames) * 1e6 : 0.0;
    Log::SetQuiet(false);
}

BENCHMARK(Walk)
    ->ArgNames({"things", "walk"})
    ->ArgsProduct({{100, 1000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// Also keeps the busiest-frame counter of each run.
class RatioReporter : public CpuTimeReporter {
public:
    std::map<std::string, double> batchFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (auto it = r.counters.find("batchFrameUs");
                r.run_type == Run::RT_Iteration && it != r.counters.end())
                batchFrame[r.benchmark_name()] = it->second;
        CpuTimeReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto name = [](int things, int walk) {
        return "Walk/things:" + std::to_string(things) + "/walk:" + std::to_string(walk);
    };
    auto mean = [&](int things, int walk) { return reporter.cpuTime[name(things, walk)]; };
    auto busiest = [&](int things, int walk) { return reporter.batchFrame[name(things, walk)]; };
    const double fewMean = mean(100, 1) - mean(100, 0), manyMean = mean(1000, 1) - mean(1000, 0);
    const double fewBusy = busiest(100, 1) - busiest(100, 0), manyBusy = busiest(1000, 1) - busiest(1000, 0);
    std::printf("\nthe walk's own cost per frame (a frame with it less the same frame without), this run:\n");
    std::printf("  in a frame that measures a batch of 31: 100 Things %.2f us, 1,000 Things %.2f us", fewBusy,
                manyBusy);
    if (fewBusy > 0.0) std::printf(", ratio 1,000 / 100 = %.2f", manyBusy / fewBusy);
    std::printf("\n  averaged over whole passes:             100 Things %.2f us, 1,000 Things %.2f us",
                fewMean, manyMean);
    if (fewMean > 0.0) std::printf(", ratio 1,000 / 100 = %.2f", manyMean / fewMean);
    std::printf("\n");
    benchmark::Shutdown();
    return 0;
}
