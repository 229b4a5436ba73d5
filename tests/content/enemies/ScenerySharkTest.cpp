/*
 * Runs the whole quiet main scene for 1800 frames, following one shark by its position alone. Each
 * frame adds its change of bearing about the orbiter's centre to a running sum and updates its
 * greatest distance from the bait; the limits are checked once the loop is over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/DemoOrbiter.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MySharkScript.h"
#include "game/player/DizorController.h"
#include "math/Mathf.h"
#include "physics/RigidBody.h"
#include "support/QuietMain.h"

// The start's harmless shark: it swims round its circle after the bait, waving, and is nothing
// the sight or the enemy registry ever sees.
TEST(SceneryShark, TheSharkOverTheStartSwimsRoundAfterItsBaitAndIsNoEnemy) {
    QuietMain game;
    game.Frames(2);
    Scene& scene = *game.scene;
    const auto sharks = scene.FindObjectsOfType<MySharkScript>();
    ASSERT_EQ(sharks.size(), 1u) << "the main scene has no shark of its own";
    MySharkScript& shark = *sharks.front();
    ASSERT_TRUE(shark.Target && shark.sharkRigid);
    ASSERT_NE(shark.Target->GetComponent<DemoOrbiter>(), nullptr);
    EXPECT_EQ(shark.GetComponent<Enemy>(), nullptr);
    const Vec3 start = shark.transform().position();
    float turned = 0.0f, prevAngle = 0.0f, farthest = 0.0f;
    const auto angle = [&](const Vec3& p) {
        const Vec3 c = shark.Target->GetComponent<DemoOrbiter>()->center;
        return std::atan2(p.z - c.z, p.x - c.x);
    };
    prevAngle = angle(start);
    for (int i = 0; i < 60 * 30; ++i) {
        game.Frames(1);
        const Vec3 p = shark.transform().position();
        // The first 180 frames are left out, so the gap at the start, before the shark has caught
        // up, does not count as losing the bait.
        if (i > 60 * 3)
            farthest = std::max(farthest, Vec3::Distance(p, shark.Target->transform().position()));
        float step = angle(p) - prevAngle;
        // The bearing jumps by a full turn where atan2 wraps: from 3.1 to -3.1 the raw step is
        // -6.2, and adding 2 PI gives the true 0.08.
        if (step > Mathf::PI) step -= 2 * Mathf::PI;
        if (step < -Mathf::PI) step += 2 * Mathf::PI;
        turned += step;
        prevAngle = angle(p);
    }
    EXPECT_LT(farthest, 6.0f) << "it lost its bait";
    // The steps are signed, so swimming to and fro cancels out; only a net three quarters of a
    // turn passes.
    EXPECT_GT(std::fabs(turned), 1.5f * Mathf::PI) << "it does not go round";
    EXPECT_GT(shark.sharkRigid->velocity().Magnitude(), 2.0f) << "it stopped swimming";
    EnemyManager* enemies = EnemyManager::Ins(scene);
    ASSERT_NE(enemies, nullptr);
    EXPECT_TRUE(enemies->Enemys.empty());
    EXPECT_FLOAT_EQ(DizorController::Ins(scene)->Hp, DizorController::MaxHp);
}
