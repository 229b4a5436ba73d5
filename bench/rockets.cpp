// What a salvo costs: twenty rockets blowing up among thirty enemies in one frame (each blast
// finding its three nearest, hurting them with blood and a damage number), against the same
// frame of the same crowd without them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "CpuTimeReporter.h"
#include "content/arms/ArmTemplate.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyTemplate.h"
#include "content/hud/HudTemplates.h"
#include "game/arms/TankAmmo.h"
#include "game/core/GameLayers.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Canvas.h"

namespace {
constexpr int kCrowd = 30;
constexpr int kRockets = 20;

void Salvo(benchmark::State& state, bool rockets) {
    Scene scene;
    scene.BeginBuild();
    scene.CreateObject("Ground").AddComponent<BoxCollider>(Vec3(400, 1, 400), Vec3(0, -0.5f, 0));
    scene.CreateObject("World").AddComponent<World>();
    SceneObject& hud = scene.CreateObject("InfoCanvas");
    hud.AddComponent<Canvas>();
    hud.AddComponent<InfoCanvas>();
    HudTemplates::Fill(scene.CreateObject("TemplateManager").AddComponent<TemplateManager>());
    SceneObject& managers = scene.CreateObject("EnemyManager");
    EnemyDefine& define = managers.AddComponent<EnemyDefine>();
    managers.AddComponent<EnemyManager>();
    define.SetTemplate(EnemyType::Hyena, EnemyTemplate::Of(HyenaBody()));
    scene.FinishLoading();
    for (int i = 0; i < kCrowd; ++i) {
        Enemy* e = define.CreateEnemy(EnemyType::Hyena, 1);
        e->transform().SetPosition(Vec3((i % 6) * 3.0f, 0, (i / 6) * 3.0f));
        e->GetComponent<GroundEnemyBehaviour>()->SetEnabled(false);
        // Hurt but never killed: every frame measures the same crowd.
        e->MaxDurability = e->Durability = 1e30f;
    }
    FrameLoop loop;
    for (int i = 0; i < 10; ++i)
        loop.Step(scene, 1.0f / 60.0f);
    const Template rocket = ArmTemplate::Rocket();
    Transform& world = World::Ins(scene)->transform();
    std::vector<TankAmmo*> salvo;
    for (auto _ : state) {
        state.PauseTiming();
        salvo.clear();
        if (rockets)
            for (int i = 0; i < kRockets; ++i) {
                SceneObject& r = scene.Instantiate(rocket, Vec3((i % 5) * 3.5f, 3, (i / 5) * 3.5f),
                                                   Quat::identity(), &world);
                TankAmmo* ammo = r.GetComponent<TankAmmo>();
                ammo->elapsed = TankAmmo::LifeSeconds;  // blows up in this frame's step
                salvo.push_back(ammo);
            }
        state.ResumeTiming();
        loop.Step(scene, 1.0f / 60.0f);
        // The blood and numbers of one salvo play out before the next: each measured frame is
        // the frame of a salvo, not of a hundred salvos' leftovers.
        state.PauseTiming();
        for (int i = 0; i < 150; ++i)
            loop.Step(scene, 1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["rockets"] = static_cast<double>(salvo.size());
}

void BM_TwentyRocketsAmongThirtyEnemies(benchmark::State& state) {
    Salvo(state, true);
}
BENCHMARK(BM_TwentyRocketsAmongThirtyEnemies)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_ThirtyEnemiesWithoutRockets(benchmark::State& state) {
    Salvo(state, false);
}
BENCHMARK(BM_ThirtyEnemiesWithoutRockets)->Unit(benchmark::kMicrosecond)->Iterations(60);
}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    RegisterGameLayers();
    benchmark::Initialize(&argc, argv);
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("the frame with twenty rockets exploding / the same frame without",
                        "BM_TwentyRocketsAmongThirtyEnemies/iterations:60",
                        "BM_ThirtyEnemiesWithoutRockets/iterations:60", "%.2f");
    benchmark::Shutdown();
    return 0;
}
