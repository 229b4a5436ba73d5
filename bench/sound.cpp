// What making the game's sounds costs at start-up: each sound alone, and all of them together as
// the first scene makes them. The ratio shows how much of a second of sound one millisecond buys.
#include <benchmark/benchmark.h>

#include <string>

#include "content/sound/Synth.h"

namespace {
void BM_MakeSound(benchmark::State& state, const Synth::Recipe& recipe) {
    size_t samples = 0;
    for (auto _ : state) {
        std::vector<float> s = recipe.make();
        samples = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / 44100.0;
}

void BM_MakeEverySound(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const Synth::Recipe& r : Synth::Recipes()) {
            std::vector<float> s = r.make();
            samples += s.size();
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.counters["sounds"] = static_cast<double>(Synth::Recipes().size());
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / 44100.0;
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const Synth::Recipe& r : Synth::Recipes())
        benchmark::RegisterBenchmark((std::string("BM_MakeSound/") + r.name).c_str(), BM_MakeSound, r)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace

BENCHMARK_MAIN();
