// The frame loop's own cost with a crowd of components, and the cost of reaching a single instance.
#include <benchmark/benchmark.h>

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// About the lightest Update a component can have, one float addition, so a frame full of these
// mostly shows what the loop spends reaching each component.
struct Ticker : Component {
    float acc = 0.0f;
    void Update() override { acc += Time::deltaTime; }
};

// The routine has no exit: each resume runs straight to the next wait. A started routine therefore
// stays pending frame after frame, until it is stopped or its scene goes away.
struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

class Lonely : public SingletonComponent<Lonely> {};

// 100 parents with 100 children each give 10,000 Tickers, so the walk goes through a two-level
// hierarchy rather than a flat list.
void BM_FrameWith10000Components(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 100; ++i) {
        SceneObject& parent = scene.CreateObject("group" + std::to_string(i));
        for (int j = 0; j < 100; ++j) parent.CreateChild("t").AddComponent<Ticker>();
    }
    FrameLoop loop;
    // One step before the timed loop keeps any first-frame work out of the measurement.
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

// Restarting thousands of routines a frame (the city restarts one per cell) must cost each one
// the same, however many there are.
void BM_RestartRoutines(benchmark::State& state) {
    Scene scene;
    std::vector<Waiter*> waiters;
    std::vector<RoutineHandle> handles(static_cast<size_t>(state.range(0)));
    for (int64_t i = 0; i < state.range(0); ++i) waiters.push_back(&scene.CreateObject("w").AddComponent<Waiter>());
    FrameLoop loop;
    for (auto _ : state) {
        for (size_t i = 0; i < waiters.size(); ++i) {
            // On the first pass the handles are still default-constructed, so StopRoutine is
            // called with a handle that names no routine. From then on each handle holds the
            // routine started in the previous iteration.
            waiters[i]->StopRoutine(handles[i]);
            handles[i] = waiters[i]->StartRoutine(waiters[i]->Loop());
        }
        loop.Step(scene, 1.0f / 60.0f);
    }
    // Counts restarts rather than frames, so the two sizes can be compared by items per second: at
    // 500 waiters, 10 iterations count as 5,000 items. Similar rates mean a steady cost per
    // restart, with the frame step's share included.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RestartRoutines)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Ins(benchmark::State& state) {
    Scene scene;
    // A thousand other objects are created ahead of the single Lonely, so a lookup that searched
    // the scene would show it in its time.
    for (int i = 0; i < 1000; ++i) scene.CreateObject("filler").AddComponent<Ticker>();
    scene.CreateObject("lonely").AddComponent<Lonely>();
    for (auto _ : state) benchmark::DoNotOptimize(Lonely::Ins(scene));
}
BENCHMARK(BM_Ins);

// The yardstick: one hash lookup keyed by type.
void BM_HashLookup(benchmark::State& state) {
    std::unordered_map<std::type_index, void*> map;
    map[typeid(Lonely)] = &map;
    map[typeid(Ticker)] = nullptr;
    // The key was inserted above, so find cannot return end() and its result is dereferenced
    // unchecked.
    for (auto _ : state) benchmark::DoNotOptimize(map.find(typeid(Lonely))->second);
}
BENCHMARK(BM_HashLookup);
}  // namespace

BENCHMARK_MAIN();
