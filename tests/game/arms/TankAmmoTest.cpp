/*
 * Fires tank rockets into walls, a trigger and the empty sky, and checks where they blow up and
 * whom the blast hurts. A rocket is watched through a Ref that turns false once it is destroyed,
 * and its blast is then found by the TimedDestroy it carries. Blasts last only about a second, so
 * they have to be looked up soon after the impact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArmScene.h"
#include "game/arms/TankAmmo.h"
#include "game/core/TimedDestroy.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"

namespace {
struct Rockets : testing::Test {
    EnemyWorld w;

    // The rocket is turned and given its power before any frame runs, so its first step already
    // has both.
    TankAmmo& Fire(const Vec3& from, const Vec3& toward, float power = 100) {
        SceneObject& obj =
            w.scene.Instantiate(Rocket(), from, Quat::identity(), &World::Ins(w.scene)->transform());
        obj.transform().LookAt(toward);
        TankAmmo& ammo = *obj.GetComponent<TankAmmo>();
        ammo.Power = power;
        return ammo;
    }
    // Finds every object with a TimedDestroy, so a test that adds another such object would see it
    // counted as a blast.
    std::vector<SceneObject*> Blasts() const {
        std::vector<SceneObject*> out;
        for (TimedDestroy* t : w.scene.FindObjectsOfType<TimedDestroy>())
            out.push_back(&t->sceneObject());
        return out;
    }
};
}  // namespace

TEST_F(Rockets, AWallStopsTheRocketAndOnlyTheThreeNearestOfFiveNearTheBlastAreHurt) {
    SceneObject& wall = w.scene.CreateObject("Wall");
    wall.transform().SetPosition(Vec3(0, 2, 20));
    wall.AddComponent<BoxCollider>(Vec3(20, 6, 2));
    std::vector<Enemy*> near;
    for (float x : {0.0f, 1.5f, 3.0f, 4.5f, 6.0f})
        near.push_back(&w.Place(EnemyType::Gorilla, 1, Vec3(x, 0, 22.5f)));
    Enemy& far = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 30));
    w.Frames(1);
    std::vector<float> before;
    for (Enemy* e : near)
        before.push_back(e->Durability);

    Ref<TankAmmo> rocket(Fire(Vec3(0, 2, 3), Vec3(0, 2, 20), 40));
    // 16.5 units at 50 per second: it reaches the wall well inside a second.
    for (int i = 0; i < 60 && rocket; ++i)
        w.Frames(1);
    ASSERT_FALSE(rocket);
    const std::vector<SceneObject*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0]->activeSelf());
    EXPECT_EQ(blasts[0]->Parent(), &World::Ins(w.scene)->sceneObject());
    const Vec3 at = blasts[0]->transform().position();
    // The wall is 2 deep around z 20, so its near face is at 19 and the rocket has to stop about
    // there.
    EXPECT_NEAR(at.z, 18.5f, 1.0f);
    // All five stand within the blast's reach: the cap, not the range, spares the last two.
    for (Enemy* e : near)
        EXPECT_LT(Vec3::Distance(at, e->transform().position()), TankAmmo::BlastRadius);

    // The rocket hits at x 0 and the gorillas were placed by growing x, so the first three indices
    // are the three nearest.
    for (size_t i = 0; i < near.size(); ++i)
        EXPECT_FLOAT_EQ(before[i] - near[i]->Durability, i < 3 ? 40.0f : 0.0f) << i;
    EXPECT_FLOAT_EQ(far.Durability, far.MaxDurability);

    // Brackets the blast's life of about a second: still there after 0.9 s, gone after 1.1 s.
    Ref<SceneObject> blast(*blasts[0]);
    w.Run(0.9f);
    EXPECT_TRUE(blast);
    w.Run(0.2f);
    EXPECT_FALSE(blast);
}

TEST_F(Rockets, IntoTheOpenSkyOneBlowsUpAfterTenSecondsAndSalvoMatesIgnoreEachOther) {
    // Both start at the same point with the same aim, so they overlap from the start and would
    // blow up at once if they noticed each other.
    Ref<TankAmmo> a(Fire(Vec3(0, 5, 0), Vec3(0, 200, 10)));
    Ref<TankAmmo> b(Fire(Vec3(0, 5, 0), Vec3(0, 200, 10)));
    w.Frames(2);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NEAR(a->rigid->velocity().Magnitude(), TankAmmo::Speed, 0.5f);
    w.Run(9.8f);
    ASSERT_TRUE(a);
    const float height = a->transform().position().y;
    // Nearly straight up at 50 per second, 9.8 s gives a climb of about 490, so 400 leaves a
    // margin.
    EXPECT_GT(height, 400.0f);
    w.Run(0.3f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    const std::vector<SceneObject*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 2u);
    // The last 0.3 s adds at most 15 to the height measured before.
    EXPECT_NEAR(blasts[0]->transform().position().y, height, 20.0f);
}

TEST_F(Rockets, ATriggerItEntersBlowsItUpAndTheBlastSparesDizor) {
    SceneObject& sensor = w.scene.CreateObject("Sensor");
    sensor.transform().SetPosition(Vec3(0, 1, 6));
    sensor.AddComponent<BoxCollider>(Vec3(4, 4, 1)).SetIsTrigger(true);
    Enemy& near = w.Place(EnemyType::Gorilla, 1, Vec3(2, 0, 8));
    w.Frames(1);
    const float before = near.Durability;
    Ref<TankAmmo> rocket(Fire(Vec3(0, 1, 2), Vec3(0, 1, 20), 30));
    w.Run(0.3f);
    ASSERT_FALSE(rocket);
    ASSERT_EQ(Blasts().size(), 1u);
    // The sensor spans z 5.5 to 6.5 and the gorilla stands at 8, so a blast short of 7.5 was set
    // off by the sensor.
    EXPECT_LT(Blasts()[0]->transform().position().z, 7.5f);
    EXPECT_FLOAT_EQ(before - near.Durability, 30.0f);
    // Dizor stood within the blast's reach: it hurts enemies only.
    EXPECT_LT(Vec3::Distance(Blasts()[0]->transform().position(), w.dizorObject->transform().position()),
              TankAmmo::BlastRadius);
    EXPECT_FLOAT_EQ(w.dizor->Hp, DizorController::MaxHp);
}

TEST_F(Rockets, AThinWallCrossedBetweenTwoStepsStillStopsIt) {
    SceneObject& wall = w.scene.CreateObject("Wall");
    wall.transform().SetPosition(Vec3(0, 2, 20));
    // Only 0.2 deep: at 50 per second, a step of 0.02 s covers 1 unit and could jump from one side
    // to the other.
    wall.AddComponent<BoxCollider>(Vec3(20, 6, 0.2f));
    Enemy& behind = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 30));
    w.Frames(1);
    Ref<TankAmmo> rocket(Fire(Vec3(0, 2, 3), Vec3(0, 2, 20)));
    w.Run(1.0f);
    ASSERT_FALSE(rocket);
    ASSERT_EQ(Blasts().size(), 1u);
    // The near face is at 20 - 0.1 = 19.9. The flight there takes about 0.34 s, so the blast is
    // still present after the 1 s run.
    EXPECT_NEAR(Blasts()[0]->transform().position().z, 19.9f, 0.3f);
    EXPECT_FLOAT_EQ(behind.Durability, behind.MaxDurability);
}
