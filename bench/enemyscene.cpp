// The main scene's frame, headless, with thirty enemies chasing Dizor where he stands (three of
// them sharks, swimming in from above): the crowd steering them, their animation (shared and their
// own), physics, the registry's walk and the sight. Prints the median and the longest frame and
// where the time of a frame goes, per pass and per engine system. Run it on one core
// (`taskset -c 0`) for the figure the game is held to.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneBench.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnim.h"
#include "game/player/DizorController.h"
#include "geometry/Mesh.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kEnemies = 30;
// Long enough for the mesh to have streamed out to its whole radius around Dizor.
constexpr int kWarmUp = 60 * 30;
constexpr int kMeasured = 60 * 10;

void Place(Scene& scene, const Vec3& centre) {
    EnemyDefine* define = EnemyDefine::Ins(scene);
    NavMesh& nav = scene.GetSystem<NavMesh>();
    int made = 0;
    for (int i = 0; made < kEnemies && i < kEnemies * 20; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 10.0f + static_cast<float>(i % 4) * 4.0f;
        const std::optional<Vec3> at =
            nav.SamplePosition(centre + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius), 3.0f);
        if (!at) continue;
        Enemy* e = define->CreateEnemy(static_cast<EnemyType>(made % EnemyTypeCount), 1);
        if (!e) continue;
        // Sharks start in the air, as the spawner puts them.
        const float up =
            e->enemyType == EnemyType::Shark ? 5.0f + 6.0f * static_cast<float>(made / 10) : 0.0f;
        e->transform().SetPosition(*at + Vec3(0, up, 0));
        if (NavAgent* agent = e->GetComponent<NavAgent>()) {
            agent->SetEnabled(false);
            e->transform().SetPosition(*at);
            agent->SetEnabled(true);
        }
        if (auto* b = e->GetComponent<GroundEnemyBehaviour>()) b->SetBehaviour(BehaviourType::ChaseAndFight);
        ++made;
    }
}
}  // namespace

int main() {
    Scene& scene = bench::LoadMainScene(false);
    DizorController* dizor = DizorController::Ins(scene);
    if (!dizor) {
        std::fprintf(stderr, "enemyscene: the main scene has no Dizor\n");
        return 1;
    }
    if (EnemySpawner* spawner = EnemySpawner::Ins(scene)) spawner->SetEnabled(false);
    FrameLoop loop;
    auto keepAlive = [&] { dizor->Hp = DizorController::MaxHp; };
    for (int i = 0; i < 120; ++i)
        loop.Step(scene, kDt);
    Place(scene, dizor->transform().position());
    for (int i = 0; i < kWarmUp; ++i) {
        loop.Step(scene, kDt);
        keepAlive();
    }
    const int chasing = EnemyManager::Ins(scene)->Count();

    FrameProfile profile;
    std::vector<double> frames = bench::TimedFrames(loop, scene, profile, kMeasured, kDt, keepAlive);
    std::sort(frames.begin(), frames.end());
    int awake = 0;
    size_t baked = 0;
    for (ShareAnim* share : scene.FindObjectsOfType<ShareAnim>())
        if (share->Active) {
            ++awake;
            baked += share->BakedMesh->VertexCount();
        }
    std::printf("enemies chasing %d, frames %d, shared animations awake %d baking %zu vertices a frame\n",
                chasing, kMeasured, awake, baked);
    std::printf("median frame %.3f ms (goal <= 1.0), longest %.3f ms\n", frames[frames.size() / 2],
                frames.back());
    std::vector<FrameProfile::Entry> parts = profile.Entries();
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.totalMs > b.totalMs; });
    // A seam's line holds its components' lines (Update holds each enemy kind's, say).
    std::printf("\nmean per frame, by seam, system and component type:\n");
    for (const FrameProfile::Entry& e : parts)
        if (e.totalMs / profile.Frames() >= 0.0005)
            std::printf("  %-40s %8.3f ms\n", FrameProfile::Readable(e.label).c_str(),
                        e.totalMs / profile.Frames());
    return 0;
}
