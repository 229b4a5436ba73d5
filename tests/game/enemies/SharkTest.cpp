/*
 * Checks the swimming enemies from the steering numbers up to whole scenes. The first tests ask
 * the steering for thrust and torques from a pose and a target alone; the later ones let a physics
 * body act on them and watch it chase, right itself, bite or settle at a goal. The last one lets
 * the spawner place sharks far out and looks at their heights. Most tests share a world whose
 * shark template is set before any shark is placed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/MySharkScript.h"
#include "game/enemies/SharkBehaviour.h"
#include "game/enemies/SharkSteering.h"
#include "game/settings/EnemyAmount.h"
#include "game/vehicles/Vehicle.h"
#include "physics/CapsuleCollider.h"
#include "support/EnemyWorld.h"

namespace {
struct Sharks : testing::Test {
    // Dizor's enemy world with the swimmer in the catalogue's shark slot.
    struct World : EnemyWorld {
        // The template has to be in the catalogue before a shark is built from it. Doing this on
        // construction also serves the bite test, which makes its own worlds outside the fixture.
        World() { define->SetTemplate(EnemyType::Shark, EnemyWorld::Swimmer()); }
    };
    World w;

    SharkBehaviour& Behaviour(Enemy& e) { return *e.GetComponent<SharkBehaviour>(); }
    RigidBody& Body(Enemy& e) { return *e.GetComponent<RigidBody>(); }
    Enemy& Place(const Vec3& at, const Quat& facing = Quat::identity()) {
        Enemy& e = w.Place(EnemyType::Shark, 1, at);
        // Placing takes only a position, so the facing is applied afterwards, before any frame has
        // run.
        e.transform().SetRotation(facing);
        return e;
    }
    // One physics step in every frame, so that a frame's number says whether it steered.
    void Steps(int n) { w.Frames(n, Time::fixedDeltaTime); }
    bool Biting(Enemy& e) { return e.enemyAnim->InAttack || e.enemyAnim->LastEan == EnemyAnimType::Attack; }
};
}  // namespace

TEST_F(Sharks, ThrustGrowsWithTheSquareOfTheDistanceAndSaturatesAtTwo) {
    SceneObject& self = w.scene.CreateObject("Self");
    // The values follow 0.1 x distance squared up to a limit of 2: 3 units give 0.9, while 10
    // units would give 10 and are cut to 2. Distance 0 must give plain zero, although there is no
    // direction to the target then.
    for (const auto& [distance, thrust] :
         std::map<float, float>{{1, 0.1f}, {3, 0.9f}, {10, 2}, {40, 2}, {0, 0}}) {
        const SharkSteering s = SharkSteering::Toward(self.transform(), Vec3(0, 0, distance));
        EXPECT_NEAR(s.forwardAccerelation, thrust, 1e-5f) << distance;
    }
}

TEST_F(Sharks, TheTorquesTurnTheNoseToTheTargetAndLevelTheSides) {
    SceneObject& self = w.scene.CreateObject("Self");
    struct Case {
        Vec3 target;
        float roll;  // degrees about forward
        float turn, upDown, rollFactor;
    };
    // The expected roll factor grows all the way to the back. Up to 90 degrees its size is the
    // sine of the roll, beyond that 2 minus the sine: 0.5 at 30 degrees, 1.5 at 150 and 2 at 180.
    // The sine alone would be zero at 180 and leave the shark lying there. Yaw and pitch stay 0 in
    // the rolled cases because the target lies on the roll axis.
    const float r30 = 0.5f;                                      // sin 30
    for (const Case& c : {Case{{0, 0, 10}, 0, 0, 0, 0},          // level, on target: no torque
                          Case{{10, 0, 0}, 0, 1, 0, 0},          // to the right: yaw right
                          Case{{0, 10, 0}, 0, 0, 1, 0},          // above: nose up
                          Case{{0, 0, 10}, 30, 0, 0, -r30},      // right side high: roll it down
                          Case{{0, 0, 10}, 150, 0, 0, r30 - 2},  // on its back, right side up
                          Case{{0, 0, 10}, 180, 0, 0, 2},        // flat on its back
                          Case{{0, 0, 10}, 210, 0, 0, 2 - r30}}) {
        self.transform().SetRotation(Quat::Euler(0, 0, c.roll));
        const SharkSteering s = SharkSteering::Toward(self.transform(), c.target);
        EXPECT_NEAR(s.turnAccerelation, c.turn, 1e-4f) << c.roll;
        EXPECT_NEAR(s.upDownAccerelation, c.upDown, 1e-4f) << c.roll;
        EXPECT_NEAR(s.rollAccerelation, c.rollFactor, 1e-4f) << c.roll;
    }
}

TEST_F(Sharks, OnlyFramesNumberedByThreesPushTheBody) {
    Enemy& e = Place(Vec3(0, 6, 30));
    Behaviour(e).Target = Vec3(8, 6, 60);  // ahead and to the right
    // Drag would slow the body in the frames without a push as well, and the checks for an
    // unchanged speed and spin would fail.
    Body(e).SetDrag(0);
    Body(e).SetAngularDrag(0);
    int pushed = 0;
    for (int i = 0; i < 30; ++i) {
        const Vec3 v = Body(e).velocity(), spin = Body(e).angularVelocity();
        Steps(1);
        const float gained = Body(e).velocity().Magnitude() - v.Magnitude();
        const float turned = (Body(e).angularVelocity() - spin).Magnitude();
        if (Time::frameCount % 3 == 0) {
            EXPECT_GT(gained, 0.01f) << Time::frameCount;
            ++pushed;
        } else {
            EXPECT_NEAR(gained, 0, 1e-4f) << Time::frameCount;
            EXPECT_NEAR(turned, 0, 1e-4f) << Time::frameCount;
        }
    }
    // Any 30 frames in a row hold ten multiples of three, so the count does not depend on the
    // frame number the test starts at.
    EXPECT_EQ(pushed, 10);
}

TEST_F(Sharks, AChasingSharkSwimsToAPointAboveDizorAndBitesHim) {
    Enemy& e = Place(Vec3(15, 8, 20));
    // A weak bite keeps Dizor's losses small over the many seconds of chase below.
    e.Power = 1;
    EXPECT_EQ(Behaviour(e).currentBehaviour, BehaviourType::ChaseAndFight);
    // Until the chase timer first fires it keeps the point it was made with.
    w.Run(0.95f);
    EXPECT_EQ(Behaviour(e).Target, Vec3::zero());
    // Together with the run before, this brackets the first firing of the timer at one second.
    w.Run(0.1f);
    EXPECT_EQ(Behaviour(e).Target, w.dizor->transform().position() + Vec3(0, 1, 0));
    const float hp = w.dizor->Hp;
    bool bit = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        w.Frames(1);
        // Looked at in every frame, because an attack is short and could be over by the end of the
        // run.
        bit = bit || Biting(e);
        // The first ten seconds are left for the approach; only the last five tell how close it
        // keeps to its target.
        if (frame > 60 * 10)
            nearest = std::min(nearest, Vec3::Distance(e.transform().position(), Behaviour(e).Target));
    }
    EXPECT_LT(nearest, 1.2f);
    EXPECT_LT(Vec3::Distance(e.transform().position(), Behaviour(e).Target), 2.5f);
    EXPECT_TRUE(bit);
    EXPECT_LT(w.dizor->Hp, hp);
}

TEST_F(Sharks, ThrownOntoItsBackASharkRightsItself) {
    for (float roll : {120.0f, 180.0f, 200.0f, 260.0f}) {
        Enemy& e = Place(Vec3(0, 10, 20), Quat::Euler(0, 0, roll));
        Behaviour(e).Target = Vec3(0, 10, 200);
        Behaviour(e).SetBehaviour(BehaviourType::RunAway);  // keep the target where it is
        // The height of the up vector is the cosine of the roll: -0.5 at 120 degrees, -1 at 180
        // and about -0.17 at 260, so every case starts well below 0.6. The 0.9 asked for
        // afterwards allows a tilt of about 26 degrees.
        EXPECT_LT(e.transform().up().y, 0.6f) << roll;
        w.Run(6.0f);
        EXPECT_GT(e.transform().up().y, 0.9f) << roll;
        // The next shark is placed at the same point, so this one has to leave the world first.
        e.RemoveEnemy();
    }
}

// On foot a shark bites inside 1.5 units of Dizor; while he drives, only one touching his vehicle
// bites, from wherever it is. Each shark is held still where it is put.
TEST(SharkBite, OnFootInsideOneAndAHalfUnitsInAVehicleOnlyByTouch) {
    struct Case {
        bool driving;
        Vec3 at;
        bool touches, bites;
    };
    // On foot 1.45 lies inside the range and 1.6 outside. In the vehicle the distances are
    // reversed on purpose: the touching shark is about 8.5 units away and bites, the one at about
    // 1.1 units does not.
    for (const Case& c : {Case{false, {1.45f, 0, 0}, false, true}, Case{false, {-1.6f, 0, 0}, false, false},
                          Case{true, {0, 3, 8}, true, true}, Case{true, {1, 0, 0.5f}, false, false}}) {
        Sharks::World w;
        Vehicle& truck = w.scene.CreateObject("Truck").AddComponent<Vehicle>();
        if (c.driving) w.dizor->currentVehicle = Ref<Vehicle>(truck);
        Enemy& e = w.Place(EnemyType::Shark, 1, c.at);
        // A kinematic body is not moved by the steering forces, so the distance of the case holds
        // for the whole run.
        e.GetComponent<RigidBody>()->SetIsKinematic(true);
        if (c.touches) e.SetContactVehicle(&truck);
        w.Run(1.5f);
        const bool started = e.enemyAnim->InAttack || e.enemyAnim->LastEan == EnemyAnimType::Attack;
        EXPECT_EQ(started, c.bites) << c.at.x << "," << c.at.z;
        // A bite during the run may have reset this and lowered Hp. Both are taken afresh so that
        // the blow called directly below is judged by itself, apart from whether an attack was
        // started.
        w.dizor->GotDamageElapsed = 5;
        const float hp = w.dizor->Hp;
        e.GetComponent<SharkBehaviour>()->AttackEvent();
        EXPECT_FLOAT_EQ(w.dizor->Hp, c.bites ? hp - e.Power : hp) << c.at.x << "," << c.at.z;
    }
}

TEST_F(Sharks, TheSceneSharkSwimsAfterItsTargetObject) {
    SceneObject& goal = w.scene.CreateObject("Goal");
    goal.transform().SetPosition(Vec3(-10, 12, -15));
    SceneObject& fish = w.scene.CreateObject("Fish");
    fish.transform().SetPosition(Vec3(10, 4, 10));
    RigidBody& body = fish.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetMass(2);
    // The drag takes the speed out again near the goal, and without gravity nothing pulls the body
    // off it.
    body.SetDrag(6);
    body.SetAngularDrag(3);
    fish.AddComponent<CapsuleCollider>(0.4f, 2.0f, 2, Vec3::zero());
    fish.AddComponent<MySharkScript>().Target = Ref<SceneObject>(goal);
    w.Run(12.0f);
    EXPECT_LT(Vec3::Distance(fish.transform().position(), goal.transform().position()), 0.6f);
    EXPECT_LT(body.velocity().Magnitude(), 0.2f);  // settled there, not circling
}

TEST(SharkSpawning, FarOutSharksArePlacedFiveToTwentyFiveUnitsUp) {
    EnemyWorld far(Vec3(110, 0, 110));  // band 3, with room for spawn points all round
    // The other kinds get an empty template, which leaves sharks as the only enemies to appear.
    // The loop stops before the last kind, so this relies on Shark being the last one in the enum.
    for (int k = 0; k < EnemyTypeCount - 1; ++k)
        far.define->SetTemplate(static_cast<EnemyType>(k), Template());
    far.define->SetTemplate(EnemyType::Shark, EnemyWorld::Swimmer());
    EnemyAmount& cap = far.scene.CreateObject("EnemyAmount").AddComponent<EnemyAmount>();
    cap.Initalized = true;
    cap.MaxEnemyAmount = 8;
    far.scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    std::map<std::string, float> firstHeight;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        far.Frames(1);
        for (const auto& [id, e] : far.enemies->Enemys) {
            EXPECT_EQ(e->enemyType, EnemyType::Shark);
            // Only the height at first sight is kept, since a shark swims off afterwards and its
            // later height says nothing about where it was placed.
            if (!firstHeight.count(id)) firstHeight[id] = e->transform().position().y;
        }
    }
    // With one newcomer a second and a cap of 8, nine seconds could bring eight; six leaves room
    // for seconds without one.
    EXPECT_GE(firstHeight.size(), 6u);
    float low = 1e9f, high = -1e9f;
    for (const auto& [id, y] : firstHeight) {
        EXPECT_GE(y, 5.0f) << id;
        EXPECT_LE(y, 25.0f) << id;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 3.0f);  // heights drawn, not one fixed value
}
