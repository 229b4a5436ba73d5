// Navigation over a synthetic city of 2,000 blocks: building the tiles around the player, what a
// cold start waits for, reusing saved tiles, and stepping a crowd of agents. Then the real main
// scene headless, frame by frame: its first ten seconds and Dizor running across the city, where
// the longest frame shows whether tile building still lands on the frame thread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MainSceneBench.h"
#include "game/input/InputProxy.h"
#include "game/player/DizorController.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "navigation/NavTriangleSource.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
constexpr int BlocksAcross = 45;
constexpr int BlockCount = 2000;
constexpr float CellPitch = 30.0f;
// The city's centre is the origin; the player stands in a street off it.
const Vec3 Player(7.0f, 0.0f, 15.0f);

// Blocks of random footprint and height on a grid of ground slabs, streets between them.
std::unique_ptr<NavTriangleSource> City() {
    auto city = std::make_unique<NavTriangleSource>();
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> side(12.0f, 22.0f), height(4.0f, 40.0f);
    const float origin = -BlocksAcross * CellPitch * 0.5f;
    int blocks = 0;
    for (int i = 0; i < BlocksAcross * BlocksAcross; ++i) {
        const float x = origin + (i % BlocksAcross + 0.5f) * CellPitch;
        const float z = origin + (i / BlocksAcross + 0.5f) * CellPitch;
        city->AddBox({x, -0.5f, z}, {CellPitch, 1.0f, CellPitch});
        if (blocks == BlockCount || i % 97 == 0) continue;  // a few open squares
        const float h = height(rng);
        city->AddBox({x, h * 0.5f, z}, {side(rng), h, side(rng)});
        ++blocks;
    }
    return city;
}

struct CityNav {
    CityNav() : nav(scene.GetSystem<NavMesh>()) {
        Log::SetQuiet(true);
        nav.SetSource(City());
    }
    Scene scene;
    NavMesh& nav;
};

std::string TileFile() {
    return (std::filesystem::temp_directory_path() / ("bench_nav_" + std::to_string(getpid()) + ".tiles"))
        .string();
}

// Median, 99th percentile and longest of the per-frame times, and how many went over 2 ms.
void ReportFrames(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["longest_ms"] = ms.back();
    state.counters["over_2ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2.0));
}

void BM_BuildTilesWithin150(benchmark::State& state) {
    CityNav city;
    for (auto _ : state) {
        state.PauseTiming();
        city.nav.Configure(city.nav.settings());
        state.ResumeTiming();
        city.nav.BuildAround(Player, 150.0f);
    }
    const NavMeshStats& s = city.nav.stats();
    state.counters["tiles"] = city.nav.TileCount();
    state.counters["ms_per_tile"] = s.buildSeconds * 1000.0 / s.tilesBuilt;
}
BENCHMARK(BM_BuildTilesWithin150)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same city as static box colliders in a scene, read through the physics components.
void BM_BuildTilesWithin150FromColliders(benchmark::State& state) {
    CityNav triangles;
    triangles.nav.BuildAround(Player, 150.0f);
    const double fromTriangles = triangles.nav.stats().buildSeconds;

    Log::SetQuiet(true);
    Scene scene;
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> side(12.0f, 22.0f), height(4.0f, 40.0f);
    const float origin = -BlocksAcross * CellPitch * 0.5f;
    int blocks = 0;
    for (int i = 0; i < BlocksAcross * BlocksAcross; ++i) {
        const float x = origin + (i % BlocksAcross + 0.5f) * CellPitch;
        const float z = origin + (i / BlocksAcross + 0.5f) * CellPitch;
        SceneObject& ground = scene.CreateObject("ground");
        ground.transform().SetPosition({x, -0.5f, z});
        ground.AddComponent<BoxCollider>(Vec3(CellPitch, 1.0f, CellPitch));
        if (blocks == BlockCount || i % 97 == 0) continue;
        const float h = height(rng);
        SceneObject& block = scene.CreateObject("block");
        block.transform().SetPosition({x, h * 0.5f, z});
        const float sx = side(rng);
        block.AddComponent<BoxCollider>(Vec3(sx, h, side(rng)));
        ++blocks;
    }
    NavMesh& nav = scene.GetSystem<NavMesh>();
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nav.Configure(nav.settings());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        nav.BuildAround(Player, 150.0f);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["tiles"] = nav.TileCount();
    state.counters["colliders"] = static_cast<double>(scene.FindObjectsOfType<BoxCollider>().size());
    state.counters["over_triangle_source"] = wall / fromTriangles;
}
BENCHMARK(BM_BuildTilesWithin150FromColliders)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same tiles from the saved file, as on a later run with the same city.
void BM_LoadTilesWithin150FromFile(benchmark::State& state) {
    const std::string path = TileFile();
    std::filesystem::remove(path);
    CityNav city;
    city.nav.UseTileFile(path, 99);
    city.nav.BuildAround(Player, 150.0f);
    const double buildSeconds = city.nav.stats().buildSeconds;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        city.nav.Configure(city.nav.settings());
        city.nav.BuildAround(Player, 150.0f);
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["tiles_loaded"] = city.nav.stats().tilesLoaded;
    state.counters["build_over_load"] = buildSeconds / loadSeconds;
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadTilesWithin150FromFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// A cold start streamed the way the game does, one frame after another with nothing else in
// them: what the frame thread spends per frame (copying triangles out, handing tiles over and
// waiting for any that is late), against building everything within 150 at once.
void BM_StreamFirst600Frames(benchmark::State& state) {
    CityNav city;
    city.nav.BuildAround(Player, 150.0f);
    const double fullSeconds = city.nav.stats().buildSeconds;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        city.nav.Configure(city.nav.settings());
        ms.clear();
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            city.nav.Stream(Player);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    state.counters["tiles"] = city.nav.TileCount();
    state.counters["complete"] = city.nav.IsComplete(Player);
    state.counters["full_build_ms"] = fullSeconds * 1000.0;
    ReportFrames(state, std::move(ms));
}
BENCHMARK(BM_StreamFirst600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole frames of a scene whose only work is N agents criss-crossing the streets near the
// player, each sent on to a fresh point 45 to 65 units away when it arrives.
void BM_StepAgents(benchmark::State& state) {
    CityNav city;
    city.nav.BuildAround(Player, 150.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto pointNear = [&](const Vec3& from) {
        for (;;) {
            const Vec3 dir = Vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f).Normalized();
            const Vec3 candidate = from + dir * (45.0f + 20.0f * unit(rng));
            if (auto p = city.nav.SamplePosition(candidate, 5.0f)) return *p;
        }
    };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = city.scene.CreateObject("agent");
        o.transform().SetPosition(pointNear(Player));
        NavAgent& a = o.AddComponent<NavAgent>();
        a.speed = 5.0f;
        a.SetDestination(pointNear(Player));
        agents.push_back(&a);
    }
    FrameLoop loop;
    int moving = 0;
    for (auto _ : state) {
        loop.Step(city.scene, 1.0f / 60.0f);
        moving = 0;
        for (NavAgent* a : agents) {
            if (a->hasPath())
                ++moving;
            else
                a->SetDestination(pointNear(Player));
        }
    }
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["moving"] = moving;
    state.counters["us_per_agent"] =
        benchmark::Counter(static_cast<double>(agents.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepAgents)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// Wall time of each frame of the main scene, headless, from its first frame on: `running` sends
// Dizor straight ahead (north, along a street) for the whole run.
std::vector<double> MainSceneFrames(benchmark::State& state, int frames, bool running) {
    Scene& scene = bench::LoadMainScene(false);
    FrameLoop loop;
    loop.SetRendering(false);
    InputProxy* input = InputProxy::Ins(scene);
    DizorController* dizor = DizorController::Ins(scene);
    std::vector<double> ms;
    if (!input || !input->moveInput || !dizor) {
        state.SkipWithError("the main scene has no Dizor or no move stick");
        return ms;
    }
    const Vec3 start = dizor->transform().position();
    for (int i = 0; i < frames; ++i) {
        if (running) input->moveInput->currentDir = Vec3(0, 0, 1);
        const auto begin = std::chrono::steady_clock::now();
        loop.Step(scene, 1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    NavMesh& nav = scene.GetSystem<NavMesh>();
    state.counters["tiles"] = nav.TileCount();
    state.counters["tiles_built"] = nav.stats().tilesBuilt;
    state.counters["metres_run"] = Vec3::Distance(start, dizor->transform().position());
    // What the frame thread spent on tiles not finished when due, in all and at worst.
    state.counters["nav_wait_ms"] = nav.stats().waitSeconds * 1000.0;
    state.counters["nav_longest_wait_ms"] = nav.stats().longestWaitSeconds * 1000.0;
    SceneManager::Unload();
    return ms;
}

void MainSceneRun(benchmark::State& state, int frames, bool running) {
    std::vector<double> ms;
    for (auto _ : state) ms = MainSceneFrames(state, frames, running);
    ReportFrames(state, std::move(ms));
}

void BM_MainSceneFirst600Frames(benchmark::State& state) {
    MainSceneRun(state, 600, false);
}
BENCHMARK(BM_MainSceneFirst600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

// Forty seconds running from the start, tiles streaming ahead of him all the way.
void BM_MainSceneRunAcrossTheCity(benchmark::State& state) {
    MainSceneRun(state, 2400, true);
}
BENCHMARK(BM_MainSceneRunAcrossTheCity)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
