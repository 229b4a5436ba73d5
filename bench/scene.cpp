// The frame loop's own cost with a crowd of components, and the cost of reaching a single instance.
#include <benchmark/benchmark.h>

#include <string>
#include <typeindex>
#include <unordered_map>

#include "game/core/SingletonComponent.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
struct Ticker : Component {
    float acc = 0.0f;
    void Update() override { acc += Time::deltaTime; }
};

struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

class Lonely : public SingletonComponent<Lonely> {};

void BM_FrameWith10000Components(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 100; ++i) {
        SceneObject& parent = scene.CreateObject("group" + std::to_string(i));
        for (int j = 0; j < 100; ++j) parent.CreateChild("t").AddComponent<Ticker>();
    }
    FrameLoop loop;
    loop.Step(scene, 1.0f / 60.0f);
    for (auto _ : state) loop.Step(scene, 1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(scene.ComponentCount());
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000Routines(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        Waiter& w = scene.CreateObject("w").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    FrameLoop loop;
    for (auto _ : state) loop.Step(scene, 1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000Routines)->Unit(benchmark::kMicrosecond);

void BM_Ins(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) scene.CreateObject("filler").AddComponent<Ticker>();
    scene.CreateObject("lonely").AddComponent<Lonely>();
    for (auto _ : state) benchmark::DoNotOptimize(Lonely::Ins());
}
BENCHMARK(BM_Ins);

// The yardstick: one hash lookup keyed by type.
void BM_HashLookup(benchmark::State& state) {
    std::unordered_map<std::type_index, void*> map;
    map[typeid(Lonely)] = &map;
    map[typeid(Ticker)] = nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(map.find(typeid(Lonely))->second);
}
BENCHMARK(BM_HashLookup);
}  // namespace

BENCHMARK_MAIN();
