/*
 * Fires the guns at enemies that the test itself locks and checks who is hurt, what the effects
 * do, where rockets and tracers go and how hard a shot pushes. A shot is one HoldingFire call made
 * when the arm's timer is ready, so the tests let time pass before each one. Damage is read as
 * durability lost since the enemies were placed, and it adds up over a test. Unaimed guns work on
 * the locked set, while the aimed sniper rifle goes by the ray through the screen centre.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArmScene.h"
#include "game/arms/AssaultRifle.h"
#include "game/arms/FlameThrower.h"
#include "game/arms/Handgun.h"
#include "game/arms/Revolver.h"
#include "game/arms/RocketLauncher.h"
#include "game/arms/Sniper.h"
#include "game/arms/Taser.h"
#include "game/core/World.h"
#include "game/player/LerpCamera.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "scene/Screen.h"

namespace {
struct Firing : testing::Test {
    ArmScene s;
    // Places three enemies that survive any shot here, at (-3, 0, 7), (0, 0, 10) and (3, 0, 13),
    // in that order. The two seconds run at the end also make ready the timer of an arm made
    // before the call, so the tests make their arm first.
    std::vector<Enemy*> Three() {
        std::vector<Enemy*> out;
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            Enemy& e = s.Place(EnemyType::Trex, 1, Vec3(x, 0, 10 + x));
            e.MaxDurability = e.Durability = 1e6f;
            out.push_back(&e);
        }
        s.Run(2.0f);
        return out;
    }
    // Losses come in the order of the list, not of the lock, and count from the start, so a later
    // check includes the earlier shots.
    static std::vector<float> Lost(const std::vector<Enemy*>& enemies) {
        std::vector<float> out;
        for (Enemy* e : enemies)
            out.push_back(e->MaxDurability - e->Durability);
        return out;
    }
    // Has to be asked again after time has passed, since rockets that blow up leave the scene and
    // old pointers to them go stale.
    std::vector<TankAmmo*> Rockets() const { return s.scene.FindObjectsOfType<TankAmmo>(); }
    // The point on the ground 15 ahead along the ray through the screen centre.
    Vec3 UnderScreenCentre() const {
        // Takes the point 15 units along the ray and drops it to height zero. This is not where
        // the ray meets the ground, so whoever stands there must be tall enough for the ray to
        // pass through.
        Camera& camera = *LerpCamera::Ins(s.scene)->thisCamera;
        const Ray ray = camera.ScreenPointToRay(Vec3(float(Screen::width / 2), float(Screen::height / 2), 0));
        const Vec3 ahead = ray.origin + ray.direction * 15.0f;
        return {ahead.x, 0, ahead.z};
    }
};
}  // namespace

TEST_F(Firing, AShotHurtsExactlyTheLockedSetAndWithNoneLockedStillFlashes) {
    Revolver& revolver = s.Make<Revolver>();
    const std::vector<Enemy*> e = Three();
    // The middle enemy is left out so that the shot can be seen to spare it.
    s.Lock({e[2], e[0]});
    revolver.InputFire(true);
    revolver.HoldingFire();
    EXPECT_EQ(Lost(e), (std::vector<float>{25, 0, 25}));
    EXPECT_TRUE(revolver.particle->isEmitting());
    s.Run(0.15f);
    EXPECT_FALSE(revolver.particle->isEmitting()) << "the flash stops 0.1 s after the shot";
    revolver.InputFire(false);
    EXPECT_FALSE(revolver.particle->sceneObject().activeSelf());

    Handgun& handgun = s.Make<Handgun>();
    s.Lock({});
    // Long enough for the handgun's interval of 0.5.
    s.Run(1.0f);
    handgun.InputFire(true);
    handgun.HoldingFire();
    EXPECT_TRUE(handgun.particle->isEmitting());
    // Unchanged from the revolver's shot: with nothing locked the handgun flashes but hurts
    // nobody.
    EXPECT_EQ(Lost(e), (std::vector<float>{25, 0, 25}));
}

TEST_F(Firing, TheAssaultRiflesFlashRunsOnlyWhileFireIsHeld) {
    AssaultRifle& rifle = s.Make<AssaultRifle>();
    const std::vector<Enemy*> e = Three();
    s.Lock({e[1]});
    EXPECT_FALSE(rifle.particle->isEmitting());
    // HoldFire releases the trigger at its end, so the flash must already be off when it returns.
    s.HoldFire(rifle, 30);
    EXPECT_GT(Lost(e)[1], 0.0f);
    EXPECT_FALSE(rifle.particle->isEmitting());
    rifle.InputFire(true);
    for (int i = 0; i < 30; ++i) {
        rifle.HoldingFire();
        s.Frames(1);
        // Checked on every frame, including those between two shots, so the flash may not blink
        // with the firing timer.
        ASSERT_TRUE(rifle.particle->isEmitting()) << i;
    }
    rifle.InputFire(false);
    EXPECT_FALSE(rifle.particle->isEmitting());
}

TEST_F(Firing, TheTaserEndsOnTheLastLockedAndSwitchesOffWithNothingLocked) {
    Taser& taser = s.Make<Taser>();
    const std::vector<Enemy*> e = Three();
    SceneObject& light = taser.sceneObject().CreateChild("Light");
    light.SetActive(false);
    taser.LightObj = Ref<Transform>(light.transform());
    taser.LightEndPos = Ref<Transform>(light.CreateChild("End").transform());
    // The second entry is the last locked, so the light has to end at e[2] although both enemies
    // are hurt.
    s.Lock({e[0], e[2]});
    taser.InputFire(true);
    taser.HoldingFire();
    EXPECT_EQ(Lost(e), (std::vector<float>{30, 0, 30}));
    EXPECT_TRUE(light.activeSelf());
    EXPECT_LT(Vec3::Distance(taser.LightEndPos->position(), e[2]->transform().position()), 1e-4f);
    s.Lock({});
    // Half a second outlasts the taser's interval of 0.2, so the next poll is a due shot that
    // finds no target and puts the light out.
    s.Run(0.5f);
    taser.HoldingFire();
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(Lost(e), (std::vector<float>{30, 0, 30}));
    s.Lock({e[1]});
    s.Run(0.5f);
    taser.HoldingFire();
    EXPECT_TRUE(light.activeSelf());
    taser.InputFire(false);
    EXPECT_FALSE(light.activeSelf());
}

TEST_F(Firing, TheFlameThrowerPuffsOneFlamePerTickAndBurnsTheLocked) {
    FlameThrower& flames = s.Make<FlameThrower>();
    const std::vector<Enemy*> e = Three();
    s.Lock({e[1]});
    flames.InputFire(true);
    flames.HoldingFire();
    EXPECT_EQ(flames.particle->particleCount(), 1);
    EXPECT_EQ(Lost(e), (std::vector<float>{0, 20, 0}));
}

TEST_F(Firing, ARocketSalvoSendsOneRocketPerLockedEnemyFromOnePointOrOneWhereTheCameraLooks) {
    RocketLauncher& launcher = s.Make<RocketLauncher>();
    const std::vector<Enemy*> e = Three();
    s.Lock(e);
    launcher.HoldingFire();
    std::vector<TankAmmo*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 3u);
    // Rockets start one unit ahead of the muzzle, along its forward direction.
    const Vec3 from = launcher.particle->transform().position() + launcher.particle->transform().forward();
    for (size_t i = 0; i < rockets.size(); ++i) {
        EXPECT_LT(Vec3::Distance(rockets[i]->transform().position(), from), 1e-3f);
        EXPECT_FLOAT_EQ(rockets[i]->Power, 100.0f);
        // The rockets hang under the World object and not under the launcher, so moving the arm
        // does not drag them along.
        EXPECT_EQ(rockets[i]->sceneObject().Parent(), &World::Ins(s.scene)->sceneObject());
        // The aim is at the centre of the enemy's collider and not at its origin. A dot product
        // above 0.999 allows an error of about two and a half degrees.
        const Vec3 toward = (e[i]->GetComponent<Collider>()->bounds().center - from).Normalized();
        EXPECT_GT(Vec3::Dot(rockets[i]->transform().forward(), toward), 0.999f) << i;
    }
    // They fly and blow up among their targets: every target is hurt.
    s.Run(1.0f);
    EXPECT_TRUE(Rockets().empty());
    for (float lost : Lost(e))
        EXPECT_GE(lost, 100.0f);

    SceneObject& target = s.scene.CreateObject("CameraTarget");
    target.transform().SetPosition(Vec3(5, 1, 30));
    LerpCamera::Ins(s.scene)->cameraTarget = Ref<Transform>(target.transform());
    s.Lock({});
    // Longer than the launcher's interval of 1.5, so the next poll fires.
    s.Run(2.0f);
    launcher.HoldingFire();
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    const Vec3 look = (LerpCamera::Ins(s.scene)->cameraTarget->position() - from).Normalized();
    EXPECT_GT(Vec3::Dot(rockets[0]->transform().forward(), look), 0.999f);
}

TEST_F(Firing, TheAimedSniperHitsOnlyWhatLiesUnderTheScreenCentreUnaimedItHitsTheLocked) {
    Sniper& sniper = s.Make<Sniper>();
    s.Run(2.0f);
    Camera& camera = *LerpCamera::Ins(s.scene)->thisCamera;
    // A tall enemy standing on the line of the screen centre, and one beside it, locked.
    const Vec3 ahead = UnderScreenCentre();
    Enemy& under = s.Place(EnemyType::Trex, 1, ahead);
    Enemy& beside = s.Place(EnemyType::Trex, 1, ahead + Vec3(4, 0, 0));
    for (Enemy* e : {&under, &beside}) {
        e->MaxDurability = e->Durability = 1e6f;
        e->sceneObject().AddComponent<BoxCollider>(Vec3(1, 8, 1));
    }
    s.Frames(1);
    // Only the neighbour is locked, so a shot that went by the lock would hurt the wrong enemy.
    s.Lock({&beside});

    sniper.InputAim(true);
    EXPECT_FLOAT_EQ(s.rig->targetFOV, 10.0f);
    EXPECT_EQ(s.site->CurrentSite->Size, Vec2(0, 0));
    // Gives the scope overlay time to fade in fully.
    s.Run(0.6f);
    EXPECT_FLOAT_EQ(s.mask->A->color.a, 1.0f);
    // The ray is taken again after aiming, because the camera may have changed since the enemy was
    // placed.
    const Ray now = camera.ScreenPointToRay(Vec3(float(Screen::width / 2), float(Screen::height / 2), 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(s.scene, now.origin, now.direction, hit, 1000));
    // Confirms the set-up first: if this holds, a failure below comes from the shot and not from
    // where the enemy stands.
    ASSERT_EQ(hit.collider->GetComponent<Enemy>(), &under) << "the test's aim";
    sniper.HoldingFire();
    EXPECT_FLOAT_EQ(under.MaxDurability - under.Durability, 100.0f);
    EXPECT_FLOAT_EQ(beside.MaxDurability - beside.Durability, 0.0f);

    // A wall between the scope and the enemy takes the next shot.
    SceneObject& wall = s.scene.CreateObject("Wall");
    wall.transform().SetPosition(now.origin + now.direction * 5.0f);
    wall.AddComponent<BoxCollider>(Vec3(3, 3, 3));
    s.Run(1.0f);
    sniper.HoldingFire();
    // Still 100 from the first shot, so nothing passed through the wall.
    EXPECT_FLOAT_EQ(under.MaxDurability - under.Durability, 100.0f);
    Destroy(wall);
    s.Frames(1);

    sniper.InputAim(false);
    EXPECT_FLOAT_EQ(s.rig->targetFOV, 60.0f);
    s.Run(1.5f);
    EXPECT_FLOAT_EQ(s.mask->A->color.a, 0.0f);
    sniper.HoldingFire();
    EXPECT_FLOAT_EQ(under.MaxDurability - under.Durability, 100.0f);
    // The neighbour is hurt only now: without aim the lock decides again, and the enemy under the
    // centre keeps its old loss.
    EXPECT_FLOAT_EQ(beside.MaxDurability - beside.Durability, 100.0f);
}

TEST_F(Firing, TheTracerEndsAtTheWallOrTwoThousandAheadAndGoesTwoSecondsLater) {
    Sniper& sniper = s.Make<Sniper>();
    s.Run(2.0f);
    Transform& rig = LerpCamera::Ins(s.scene)->transform();
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "wall" : "sky");
        Ref<SceneObject> block;
        if (wall) {
            SceneObject& w = s.scene.CreateObject("Wall");
            w.transform().SetPosition(rig.position() + rig.forward() * 30.0f);
            // Turned with the rig, the wall stands square to the line of fire. Its centre is 30
            // away and it is 1 thick, so its near face lies at 29.5, the end expected below.
            w.transform().SetRotation(rig.rotation());
            w.AddComponent<BoxCollider>(Vec3(20, 20, 1));
            block = Ref<SceneObject>(w);
            s.Frames(1);
        }
        const Vec3 from = rig.position();
        const Vec3 end = wall ? from + rig.forward() * 29.5f : from + rig.forward() * 2000.0f;
        sniper.HoldingFire();
        SceneObject* found = s.scene.Find("SniperTrail");
        ASSERT_NE(found, nullptr);
        // A reference that turns false when the tracer is destroyed, so it can be tested after the
        // object has gone.
        Ref<SceneObject> tracer(*found);
        EXPECT_EQ(tracer->Parent(), &World::Ins(s.scene)->sceneObject());
        // By now the tracer must be at its end yet still exist; the further 2.1 seconds outlast
        // its two-second stay.
        s.Run(1.1f);
        ASSERT_TRUE(tracer);
        EXPECT_LT(Vec3::Distance(tracer->transform().position(), end), 0.6f);
        s.Run(2.1f);
        EXPECT_FALSE(tracer);
        if (block) Destroy(*block);
        // Makes the rifle's timer ready for the next pass.
        s.Run(1.0f);
    }
}

// The push shows in how a killed enemy's rag doll flies. With the same chances drawn, the aimed
// rifle throws it twice as hard as the unaimed one, and the unaimed one as hard as the handgun.
TEST_F(Firing, TheAimedSniperPushesTwiceAsHardAndUnaimedItPushesLikeTheHandgun) {
    Sniper& sniper = s.Make<Sniper>();
    s.Run(2.0f);
    const Vec3 ahead = UnderScreenCentre();
    // Kills one enemy standing under the screen centre, locked, and gives its thrown body's speed
    // along the ground.
    auto thrown = [&](GunArm& arm, bool aimed) {
        Enemy& e = s.Place(EnemyType::Trex, 1, ahead);
        // Durability equal to the damage of one shot means that a single hit kills.
        e.MaxDurability = e.Durability = arm.UsePower;
        e.sceneObject().AddComponent<BoxCollider>(Vec3(1, 8, 1));
        s.Frames(1);
        s.Lock({&e});
        if (aimed) arm.InputAim(true);
        s.Run(3.0f);
        // Seeding just before the shot gives every call the same random draws, so the speeds
        // differ only by the push.
        Random::InitState(11);
        arm.HoldingFire();
        EXPECT_TRUE(e.Dead) << (aimed ? "aimed" : "unaimed");
        // The dead enemy's own object may go while its rag doll flies: both are held by reference.
        const Ref<SceneObject> rag = e.RagBody;
        const Ref<SceneObject> corpse(e.sceneObject());
        // Lifted clear of the ground and weightless, the body keeps what the push gave it.
        if (rag) {
            rag->transform().SetPosition(rag->transform().position() + Vec3(0, 20, 0));
            for (RigidBody* part : rag->GetComponentsInChildren<RigidBody>())
                part->SetUseGravity(false);
        }
        s.Frames(2);
        RigidBody* body = rag ? rag->GetComponentInChildren<RigidBody>() : nullptr;
        Vec3 v = body ? body->velocity() : Vec3::zero();
        v.y = 0;
        if (aimed) arm.InputAim(false);
        // The body and the corpse are cleared away so that the next enemy stands alone on the same
        // spot.
        if (rag) Destroy(*rag);
        if (corpse) Destroy(*corpse);
        s.Frames(1);
        return v;
    };
    const Vec3 unaimed = thrown(sniper, false);
    const Vec3 aimed = thrown(sniper, true);
    // Guards the divisions below: a body that hardly moved would make the ratios meaningless.
    ASSERT_GT(unaimed.Magnitude(), 0.05f);
    EXPECT_NEAR(aimed.Magnitude() / unaimed.Magnitude(), 2.0f, 0.02f);
    EXPECT_GT(Vec3::Dot(aimed.Normalized(), unaimed.Normalized()), 0.95f);

    // The handgun is made where the rifle lay, so both push from the same place and only the kind
    // of arm differs.
    const Vec3 lying = sniper.transform().position();
    Destroy(sniper.sceneObject());
    s.Frames(1);
    Handgun& handgun = s.Make<Handgun>(lying);
    EXPECT_NEAR(thrown(handgun, false).Magnitude() / unaimed.Magnitude(), 1.0f, 0.02f);
}
