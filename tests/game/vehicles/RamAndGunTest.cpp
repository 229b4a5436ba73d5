/*
 * Checks what happens when a vehicle meets an enemy, and how the tank aims and fires. Battle adds
 * to the enemy world what these tests need: an item registry, a sight, a shell template and an aim
 * point for the camera. Some tests call the trigger handlers or HoldingFire directly, so that
 * speeds and frame counts are exact; others put Dizor in the vehicle and let the frames run.
 * Enemies come from Tough, with enough durability to outlast the hits.
 */
#include <gtest/gtest.h>

#include "game/arms/TankAmmo.h"
#include "game/core/TemplateManager.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/input/SiteManager.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/Tank.h"
#include "game/vehicles/Truck.h"
#include "navigation/NavAgent.h"
#include "physics/Collider.h"
#include "physics/SphereCollider.h"
#include "support/EnemyWorld.h"
#include "support/VehicleKit.h"
#include "ui/Image.h"

namespace {
// The enemy world with the item registry, a sight whose locked set the test chooses, the shell
// template and the camera's aim point twenty units ahead of Dizor.
struct Battle : EnemyWorld {
    SiteManager* site = nullptr;
    Transform* aim = nullptr;
    Battle() {
        scene.CreateObject("Items").AddComponent<ItemManager>();
        scene.CreateObject("World").AddComponent<World>();
        SceneObject& sight = scene.CreateObject("Site");
        sight.AddComponent<Image>();
        site = &sight.AddComponent<SiteManager>();
        // Switched off so that the sight does not update LockedOnEnemys itself and the set stays
        // as the test wrote it.
        site->SetEnabled(false);
        TemplateManager::Ins(scene)->RocketAmmo = Template("Shell", [](SceneObject& root) {
            RigidBody& body = root.AddComponent<RigidBody>();
            // Without gravity a shell keeps to the line it was fired along.
            body.SetUseGravity(false);
            root.AddComponent<SphereCollider>(0.2f);
            SceneObject& ex = root.CreateChild("Explosion");
            ex.SetActive(false);
            TankAmmo& ammo = root.AddComponent<TankAmmo>();
            ammo.rigid = Ref<RigidBody>(body);
            ammo.ex = Ref<SceneObject>(ex);
        });
        aim = &scene.CreateObject("CameraTarget").transform();
        aim->SetPosition(Vec3(0, 1, 20));
        camera->cameraTarget = Ref<Transform>(*aim);
    }
    // A beast that survives a good many hits, with room above its full durability.
    Enemy& Tough(const Vec3& at) {
        Enemy& e = Place(EnemyType::Cheetah, 0, at);
        // One frame passes first, so that the enemy's own start-up cannot overwrite the values set
        // below.
        Frames(1);
        e.MaxDurability = 100000.0f;
        e.Durability = 50000.0f;
        return e;
    }
    std::vector<TankAmmo*> Shells() const { return scene.FindObjectsOfType<TankAmmo>(); }
};
}  // namespace

TEST(Ramming, AnEnemyTouchedAtSevenStopsTheVehicleAndPastSevenIsHurtByItsPower) {
    struct Case {
        float speed;
        bool hurts;
    } cases[] = {{7.0f, false}, {7.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Battle w;
        Truck& truck = PlaceVehicle<Truck>(w.scene, Vec3(10, 0.6f, 0));
        Enemy& enemy = w.Tough(Vec3(10, 0, 6));
        w.Frames(1);
        truck.rigid->SetVelocity(Vec3(0, 0, c.speed));
        // The handler is called directly, with no frame after SetVelocity, so it sees exactly 7.0
        // or 7.1. The limit belongs to the harmless side: 7.0 stops the truck, 7.1 hurts.
        truck.OnTriggerEnter(*enemy.GetComponent<Collider>());
        EXPECT_EQ(enemy.ContactVehicle.get(), &truck);
        if (c.hurts) {
            // The enemy has gained one point over the 50000 from Tough in both cases, so the
            // difference between them is VehiclePower alone.
            EXPECT_FLOAT_EQ(enemy.Durability, 50001.0f - truck.VehiclePower);
            EXPECT_GT(truck.rigid->velocity().Magnitude(), 7.0f);
        } else {
            EXPECT_FLOAT_EQ(enemy.Durability, 50001.0f);
            EXPECT_EQ(truck.rigid->velocity(), Vec3::zero());
        }
        truck.OnTriggerExit(*enemy.GetComponent<Collider>());
        EXPECT_FALSE(enemy.ContactVehicle);
        // No frame runs between the two handlers, so the point from 50001 to 50002 comes from
        // ending the contact.
        EXPECT_FLOAT_EQ(enemy.Durability, (c.hurts ? 50002.0f - truck.VehiclePower : 50002.0f));
    }
}

TEST(Ramming, ADrivenTruckRunsIntoAnEnemyAndLeavesItBehind) {
    Battle w;
    Truck& truck = PlaceVehicle<Truck>(w.scene, Vec3(10, 0.6f, -50));
    Enemy& enemy = w.Tough(Vec3(10, 0, 12));
    // With its agent off the enemy does not walk out of the truck's path, which is 62 units long.
    if (NavAgent* agent = enemy.GetComponent<NavAgent>()) agent->SetEnabled(false);
    w.Frames(30);
    w.dizor->SetVehicle(&truck);
    w.input->HoldingAccel = true;
    bool touched = false;
    // Stops at the first contact, or gives up after 600 frames so that a miss fails the assertion
    // instead of hanging.
    for (int i = 0; i < 600 && !touched; ++i) {
        w.Frames(1);
        touched = enemy.ContactVehicle.get() == &truck;
    }
    ASSERT_TRUE(touched) << "the trigger met the enemy";
    EXPECT_LT(enemy.Durability, 50000.0f) << "hit at speed";
    w.input->HoldingAccel = false;
    w.input->HoldingBrake = true;
    for (int i = 0; i < 600 && enemy.ContactVehicle; ++i)
        w.Frames(1);
    EXPECT_FALSE(enemy.ContactVehicle) << "backing away ends the contact";
}

TEST(TankGun, HeldFireSendsOneShellPerLockedEnemyEachHalfSecondOrOneWhereTheCameraLooks) {
    Battle w;
    Tank& tank = PlaceVehicle<Tank>(w.scene, Vec3(0, 0.6f, 5));
    SceneObject& muzzle = tank.sceneObject().CreateChild("Launcher");
    muzzle.transform().SetLocalPosition(Vec3(0, 1.5f, 2.0f));
    tank.Launcher = Ref<Transform>(muzzle.transform());
    w.Frames(2);
    w.dizor->SetVehicle(&tank);
    Enemy& a = w.Tough(Vec3(-8, 0, 40));
    Enemy& b = w.Tough(Vec3(8, 0, 40));
    w.site->LockedOnEnemys = {{a.ThingId, Ref<Enemy>(a)}, {b.ThingId, Ref<Enemy>(b)}};

    // 1.2 s of fire at 60 frames a second: salvos just past 0.5 s and 1.0 s.
    std::vector<int> salvoFrames;
    size_t before = 0;
    for (int frame = 1; frame <= 72; ++frame) {
        // Each call counts as one frame of holding the trigger. No scene frame runs in between, so
        // shells already fired stay where they are and the count only grows.
        tank.HoldingFire();
        const size_t now = w.Shells().size();
        if (now != before) {
            EXPECT_EQ(now - before, 2u);
            salvoFrames.push_back(frame);
        }
        before = now;
    }
    // The wait must exceed half a second: 30 frames make exactly 0.5 s, so the 31st fires.
    // Counting then starts again from zero, which puts the second salvo at 62 and a third at 93,
    // beyond the 72 frames.
    EXPECT_EQ(salvoFrames, (std::vector<int>{31, 62}));
    for (TankAmmo* shell : w.Shells())
        EXPECT_FLOAT_EQ(shell->Power, tank.UsePower);

    for (TankAmmo* shell : w.Shells())
        Destroy(shell->sceneObject());
    // This frame lets the destruction finish, so the old shells are not counted again below.
    w.Frames(1);
    w.site->LockedOnEnemys.clear();
    // Ten calls followed the salvo at 62. Whether or not they still count, 31 more make 31 or 41,
    // enough for one salvo and too few for two.
    for (int frame = 0; frame < 31; ++frame)
        tank.HoldingFire();
    std::vector<TankAmmo*> shells = w.Shells();
    ASSERT_EQ(shells.size(), 1u);
    const Vec3 from = muzzle.transform().position();
    const Vec3 toward = (w.aim->position() - from).Normalized();
    EXPECT_GT(Vec3::Dot(shells[0]->transform().forward(), toward), 0.999f);
    // No frame has run since the shot, so the shell is still at the muzzle.
    EXPECT_NEAR(Vec3::Distance(shells[0]->transform().position(), from), 0.0f, 1e-3f);
}

TEST(TankGun, TheTurretTurnsAfterTheCameraOnlyWhileDizorDrives) {
    Battle w;
    Tank& tank = PlaceVehicle<Tank>(w.scene, Vec3(0, 0.6f, 5));
    SceneObject& head = tank.sceneObject().CreateChild("TankHead");
    head.transform().SetLocalPosition(Vec3(0, 1.2f, 0));
    tank.TankHead = Ref<Transform>(head.transform());
    w.Frames(2);
    const auto heading = [&] { return head.transform().forward(); };
    w.aim->SetPosition(Vec3(30, 9, 5));
    w.Frames(2);
    EXPECT_GT(Vec3::Dot(heading(), Vec3(0, 0, 1)), 0.99f) << "empty, it keeps its heading";

    w.dizor->SetVehicle(&tank);
    w.Frames(2);
    // Measured from the turret's present position, so the aim point is due right of it. The 9
    // units of height must not tilt the turret.
    w.aim->SetPosition(tank.TankHead->position() + Vec3(30, 9, 0));
    w.Frames(1);
    EXPECT_GT(Vec3::Dot(heading(), Vec3(1, 0, 0)), 0.999f);
    EXPECT_NEAR(heading().y, 0.0f, 1e-4f) << "it turns about the vertical only";

    w.dizor->SetVehicle(nullptr);
    // The aim point is now straight behind; a turret still following it would give a dot product
    // near 0 with the old heading.
    w.aim->SetPosition(tank.TankHead->position() + Vec3(0, 0, -30));
    w.Frames(2);
    EXPECT_GT(Vec3::Dot(heading(), Vec3(1, 0, 0)), 0.999f) << "left, it keeps its last heading";
}
