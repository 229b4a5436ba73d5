/*
 * Runs the main scene through its first seven seconds in two stretches: one that ends just before
 * the spawner's first second, to see the navigation mesh laid around Dizor, and one long enough
 * for several enemies to appear on that mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/core/Enemys.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/DizorController.h"
#include "navigation/NavMesh.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

TEST(MainSceneEnemies, TheMeshIsReadyAroundDizorBeforeTheSpawnerAsksAndEnemiesComeOnIt) {
    Log::SetQuiet(true);
    RegisterContent();
    ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
    Scene& scene = *SceneManager::Active();
    FrameLoop loop;
    // 55 frames are about 0.92 s, which leaves the enemy count at zero for the check below.
    for (int i = 0; i < 55; ++i)
        loop.StepActive(1.0f / 60.0f);
    // Before the spawner's first second is up, every tile out to 70 units is in use.
    NavMesh& nav = scene.GetSystem<NavMesh>();
    const Vec3 dizor = DizorController::Ins(scene)->transform().position();
    // Probes 36 directions, 10 degrees apart, at three distances: 108 points in all.
    for (int a = 0; a < 36; ++a)
        for (float r : {45.0f, 55.0f, 65.0f}) {
            const float angle = a * 10.0f * Mathf::Deg2Rad;
            EXPECT_TRUE(nav.HasTileAt(dizor + Vec3(std::cos(angle) * r, 0, std::sin(angle) * r)))
                << a << " " << r;
        }
    EnemyManager& enemies = *EnemyManager::Ins(scene);
    EXPECT_EQ(enemies.Count(), 0);

    // Six more seconds end at about 6.9 s, so one spawn a second gives six at most; the lower
    // bound of three leaves room for seconds in which no enemy was placed.
    for (int i = 0; i < 60 * 6; ++i)
        loop.StepActive(1.0f / 60.0f);
    // One a second at most, where the city's mesh is, of the kinds the centre allows.
    EXPECT_GE(enemies.Count(), 3);
    EXPECT_LE(enemies.Count(), 6);
    const Transform& container = Enemys::Ins(scene)->transform();
    for (const auto& [id, e] : enemies.Enemys) {
        EXPECT_TRUE(e->enemyType == EnemyType::Giraffe || e->enemyType == EnemyType::Hyena);
        EXPECT_EQ(e->nameLevel, "1");
        EXPECT_EQ(e->transform().parent(), &container);
        EXPECT_TRUE(nav.SamplePosition(e->transform().position(), 0.7f));
    }
    SceneManager::Unload();
    Log::SetQuiet(false);
}
