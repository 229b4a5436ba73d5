// What the shared baked animation saves in the game itself: thirty hyenas walking, shown through
// their kind's one shared walk, against the same thirty each animating and skinning its own model
// (no shared walk registered, so every EnemyAnim falls back to its own animator).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CpuTimeReporter.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyTemplate.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnimHolder.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
constexpr int kCrowd = 30;

// What the renderer does for each skinned body it draws: pose its vertices on the CPU.
struct SkinWhatIsShown : Component {
    void LateUpdate() override {
        for (SkinnedMeshRenderer* skin : scene().FindObjectsOfType<SkinnedMeshRenderer>())
            if (skin->enabled() && skin->sceneObject().activeInHierarchy())
                benchmark::DoNotOptimize(skin->SkinnedMesh().vertices.data());
    }
};

void Crowd(benchmark::State& state, bool shared) {
    Scene scene;
    scene.BeginBuild();
    SceneObject& managers = scene.CreateObject("EnemyManager");
    EnemyDefine& define = managers.AddComponent<EnemyDefine>();
    managers.AddComponent<EnemyManager>();
    SceneObject& holder = scene.CreateObject("ShareAnimHolder");
    holder.AddComponent<ShareAnimHolder>();
    define.SetTemplate(EnemyType::Hyena, EnemyTemplate::Of(HyenaBody()));
    if (shared) EnemyTemplate::AddShareAnims(HyenaBody(), holder);
    scene.CreateObject("Skinner").AddComponent<SkinWhatIsShown>();
    scene.FinishLoading();
    std::vector<EnemyAnim*> anims;
    for (int i = 0; i < kCrowd; ++i) {
        Enemy* e = define.CreateEnemy(EnemyType::Hyena, 1);
        e->transform().SetPosition(Vec3((i % 6) * 3.0f, 0, (i / 6) * 3.0f));
        // Walking in place: the cost measured is the body's, not the navigation's.
        e->GetComponent<GroundEnemyBehaviour>()->SetEnabled(false);
        anims.push_back(e->enemyAnim.get());
    }
    FrameLoop loop;
    loop.Step(scene, 1.0f / 60.0f);
    for (EnemyAnim* a : anims)
        a->SetAnim(EnemyAnimType::Walk);
    for (int i = 0; i < 30; ++i)
        loop.Step(scene, 1.0f / 60.0f);  // past the shared walk's wake-up
    int showingShared = 0;
    for (EnemyAnim* a : anims)
        showingShared += a->ShowsShared();
    if (showingShared != (shared ? kCrowd : 0))
        state.SkipWithError("the crowd does not show the body expected");
    for (auto _ : state)
        loop.Step(scene, 1.0f / 60.0f);
    state.counters["shared"] = showingShared;
}

void BM_ThirtyHyenasThroughTheSharedWalk(benchmark::State& state) {
    Crowd(state, true);
}
BENCHMARK(BM_ThirtyHyenasThroughTheSharedWalk)->Unit(benchmark::kMicrosecond);

void BM_ThirtyHyenasEachSkinnedOnItsOwn(benchmark::State& state) {
    Crowd(state, false);
}
BENCHMARK(BM_ThirtyHyenasEachSkinnedOnItsOwn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    RegisterGameLayers();
    benchmark::Initialize(&argc, argv);
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("thirty hyenas through the shared walk / each skinned on its own (goal <= 0.1)",
                        "BM_ThirtyHyenasThroughTheSharedWalk", "BM_ThirtyHyenasEachSkinnedOnItsOwn");
    benchmark::Shutdown();
    return 0;
}
