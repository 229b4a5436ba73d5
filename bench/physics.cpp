// A city's worth of static boxes with traffic in it: the cost of one physics step and of a
// batch of rays, each against the frame's 1 ms share for physics (budget_ratio below 1 is inside it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
constexpr int CityBoxes = 2000;
constexpr int Movers = 200;
constexpr float Spacing = 25.0f;
constexpr int Side = 45;  // 45 × 45 lots, the first 2000 built on

struct City {
    Scene scene;
    FrameLoop loop;
    std::vector<RigidBody*> bodies;

    explicit City(bool withBuildings, int movers) {
        Random::InitState(11);
        SceneObject& ground = scene.CreateObject("ground");
        ground.transform().SetPosition(Vec3(Side * Spacing * 0.5f, -0.5f, Side * Spacing * 0.5f));
        ground.AddComponent<BoxCollider>(Vec3(Side * Spacing + 50, 1, Side * Spacing + 50));
        for (int i = 0; withBuildings && i < CityBoxes; ++i) {
            SceneObject& b = scene.CreateObject("block");
            float w = Random::Range(8.0f, 18.0f), h = Random::Range(6.0f, 60.0f),
                  d = Random::Range(8.0f, 18.0f);
            b.transform().SetPosition(Vec3((i % Side) * Spacing, h * 0.5f, (i / Side) * Spacing));
            b.AddComponent<BoxCollider>(Vec3(w, h, d));
        }
        for (int i = 0; i < movers; ++i) {
            SceneObject& m = scene.CreateObject("mover");
            // In the streets between the blocks, a little above the road.
            m.transform().SetPosition(
                Vec3(Random::Range(0, Side) * Spacing + Spacing * 0.5f, Random::Range(0.5f, 3.0f),
                     Random::Range(0, Side - 1) * Spacing + Random::Range(0.0f, Spacing)));
            if (i % 2)
                m.AddComponent<BoxCollider>(Vec3(1.8f, 1.2f, 4.0f));
            else
                m.AddComponent<SphereCollider>(0.5f);
            auto& rb = m.AddComponent<RigidBody>();
            rb.SetMass(i % 2 ? 800.0f : 20.0f);
            bodies.push_back(&rb);
        }
        loop.Step(scene, 0.02f);
    }

    // Traffic keeps moving: every body is pushed along its street each step, so none sleeps.
    void Step() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            float dir = i % 4 < 2 ? 1.0f : -1.0f;
            Vec3 v = i % 2 ? Vec3(0, 0, 8 * dir) : Vec3(8 * dir, 0, 0);
            bodies[i]->AddForce(v - bodies[i]->velocity(), ForceMode::VelocityChange);
        }
        loop.Step(scene, 0.02f);
    }
};

// Wall time per iteration over one millisecond.
struct Budget {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    void Report(benchmark::State& state) const {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["budget_ratio"] = ms / std::max<double>(1.0, static_cast<double>(state.iterations()));
    }
};

void BM_StepTrafficInCity(benchmark::State& state) {
    City city(true, Movers);
    Budget budget;
    for (auto _ : state)
        city.Step();
    budget.Report(state);
    state.counters["bodies"] = Movers;
    state.counters["static_boxes"] = CityBoxes;
}
BENCHMARK(BM_StepTrafficInCity)->Unit(benchmark::kMicrosecond);

// The same traffic on an empty plain: how much the buildings add to a step.
void BM_StepTrafficOnEmptyGround(benchmark::State& state) {
    City city(false, Movers);
    Budget budget;
    for (auto _ : state)
        city.Step();
    budget.Report(state);
}
BENCHMARK(BM_StepTrafficOnEmptyGround)->Unit(benchmark::kMicrosecond);

void BM_ThousandRaysThroughCity(benchmark::State& state) {
    City city(state.range(0) != 0, Movers);
    // The city has stood three seconds, as a player's has by the time he looks around: the
    // broadphase has settled its tree over the world's steps.
    for (int i = 0; i < 150; ++i)
        city.Step();
    PhysicsWorld& world = city.scene.GetSystem<PhysicsWorld>();
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1000; ++i) {
        Vec3 from(Random::Range(0.0f, Side * Spacing), Random::Range(0.5f, 30.0f),
                  Random::Range(0.0f, Side * Spacing));
        Vec3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.1f), Random::Range(-1.0f, 1.0f));
        rays.emplace_back(from, dir);
    }
    int hits = 0;
    Budget budget;
    for (auto _ : state) {
        hits = 0;
        for (auto& [from, dir] : rays) {
            RaycastHit hit;
            hits += world.Raycast(from, dir, 300.0f, Layers::DefaultRaycastMask,
                                  QueryTriggerInteraction::Ignore, &hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    budget.Report(state);
    state.counters["hit_fraction"] = hits / 1000.0;
}
BENCHMARK(BM_ThousandRaysThroughCity)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
