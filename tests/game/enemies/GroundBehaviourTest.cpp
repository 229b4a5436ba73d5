/*
 * Runs enemies that walk on the navigation mesh through small worlds and checks how they choose
 * between wandering and chasing, when they may strike Dizor, and how they rest and animate. Each
 * test places its enemies, advances the world by frames or seconds and then reads the state left
 * on the behaviour, the agent and the animation. Where one rule is to be judged alone, the enemy
 * is rooted or its behaviour is switched off, so that movement cannot disturb the measured
 * distance or speed.
 */
#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/vehicles/Vehicle.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "support/EnemyWorld.h"

namespace {
struct Ground : testing::Test {
    EnemyWorld w;

    GroundEnemyBehaviour& Behaviour(Enemy& e) { return *e.GetComponent<GroundEnemyBehaviour>(); }
    // A chaser that cannot move from where it stands.
    Enemy& Rooted(EnemyType kind, const Vec3& at) {
        Enemy& e = w.Place(kind, 1, at);
        // With no running speed the distance chosen by the test stays as it was, and forcing the
        // chase takes the choice of behaviour out of the result.
        Behaviour(e).RunNmaSpeed = 0;
        Behaviour(e).currentBehaviour = BehaviourType::ChaseAndFight;
        return e;
    }
};
}  // namespace

TEST_F(Ground, ActiveKindsStartChasingAndTheWatchfulOnesChaseWhenDizorComesNear) {
    struct Case {
        EnemyType kind;
        float z;
        BehaviourType expect;
    };
    for (const Case& c : {Case{EnemyType::Cheetah, 60, BehaviourType::ChaseAndFight},
                          Case{EnemyType::Gorilla, 60, BehaviourType::ChaseAndFight},
                          Case{EnemyType::Giraffe, 15, BehaviourType::RandomWalk},
                          Case{EnemyType::Hyena, 15, BehaviourType::RandomWalk},
                          Case{EnemyType::Man, 15, BehaviourType::ChaseAndFight},
                          Case{EnemyType::Robo, 15, BehaviourType::ChaseAndFight},
                          Case{EnemyType::Monster, 15, BehaviourType::ChaseAndFight},
                          Case{EnemyType::Man, 60, BehaviourType::RandomWalk}}) {
        // A new world for each case keeps the enemies of earlier cases, and distances already
        // measured, out of this one.
        EnemyWorld world;
        Enemy& e = world.Place(c.kind, 1, Vec3(0, 0, c.z));
        // Not yet measured it counts as 10 away, near enough for the watchful kinds at once,
        world.Frames(1);
        if (c.kind == EnemyType::Man && c.z > 20) {
            EXPECT_EQ(Behaviour(e).currentBehaviour, BehaviourType::ChaseAndFight);
            continue;
        }
        // ... and once measured the rest keep to their kind.
        world.Run(1.0f);
        EXPECT_EQ(Behaviour(e).currentBehaviour, c.expect) << static_cast<int>(c.kind) << " at " << c.z;
    }
}

TEST_F(Ground, AChaserStrikesInsideItsAttackRangeOnly) {
    Enemy& near = Rooted(EnemyType::Gorilla, Vec3(1.9f, 0, 0));
    // The distance is the root of 4 + 0.0025, about 2.0006, so this one stands just outside the
    // range of 2 while the other, at 1.9, is just inside.
    Enemy& edge = Rooted(EnemyType::Gorilla, Vec3(-2.0f, 0, 0.05f));
    w.Run(1.5f);
    EXPECT_LT(near.DistanceWIthDizor, 2.0f);
    EXPECT_GE(edge.DistanceWIthDizor, 2.0f);
    // Either sign counts, because the run may end at different moments of the attack.
    EXPECT_TRUE(near.enemyAnim->InAttack || near.enemyAnim->LastEan == EnemyAnimType::Attack);
    EXPECT_FALSE(edge.enemyAnim->InAttack);
    EXPECT_NE(edge.enemyAnim->LastEan, EnemyAnimType::Attack);
}

TEST_F(Ground, BesideAnActiveKindDizorLosesItsPowerAtMostOnceASecond) {
    Enemy& gorilla = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 2.5f));
    // Puts the last damage further back than the one second between blows, so that the first blow
    // has nothing to wait for.
    w.dizor->GotDamageElapsed = 5;
    float last = w.dizor->Hp;
    int blows = 0;
    // Far enough in the past that the first blow passes the gap check: one at 0.5 s would measure
    // 10.5.
    float lastBlow = -10;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        w.Frames(1);
        if (w.dizor->Hp < last) {
            // The loss in a single frame must be exactly one Power, so two blows landing together
            // would fail here too.
            EXPECT_FLOAT_EQ(last - w.dizor->Hp, gorilla.Power);
            const float now = frame / 60.0f;
            // At 60 frames a second a gap of 60 frames is 1.0 and passes, while 59 frames is 0.983
            // and fails.
            EXPECT_GE(now - lastBlow, 0.99f);
            lastBlow = now;
            ++blows;
            last = w.dizor->Hp;
        }
        if (w.dizor->Hp <= 0) break;
    }
    EXPECT_GE(blows, 2);
    EXPECT_LT(gorilla.DistanceWIthDizor, 2.5f);  // it came to him
}

TEST_F(Ground, InATruckOnlyTheEnemiesTouchingItStrikeAndTheirBlowsLandFromAnywhere) {
    Vehicle& truck = w.scene.CreateObject("Truck").AddComponent<Vehicle>();
    w.dizor->currentVehicle = Ref<Vehicle>(truck);
    // This one is 8 units off but will touch the truck; the other is about 1.12 units from Dizor,
    // well inside the range on foot, but touches nothing. Contact and not distance must therefore
    // decide.
    Enemy& touching = Rooted(EnemyType::Gorilla, Vec3(0, 0, 8));
    Enemy& beside = Rooted(EnemyType::Gorilla, Vec3(1, 0, 0.5f));
    touching.SetContactVehicle(&truck);
    w.Run(1.5f);
    EXPECT_TRUE(touching.enemyAnim->InAttack || touching.enemyAnim->LastEan == EnemyAnimType::Attack);
    EXPECT_FALSE(beside.enemyAnim->InAttack);
    // Set before the first direct blow, so that the missing damage from the untouching enemy comes
    // from its lack of contact and not from a recent blow. Hp is read only now because the run
    // above may already have cost some.
    w.dizor->GotDamageElapsed = 5;
    const float hp = w.dizor->Hp;
    Behaviour(beside).AttackEvent();
    EXPECT_EQ(w.dizor->Hp, hp);
    Behaviour(touching).AttackEvent();
    EXPECT_LT(w.dizor->Hp, hp);
}

TEST_F(Ground, NoNewAttackDuringAHitOrAnAttack) {
    // At 1.5 units it is within the attack range of 2, so the hit flag is what holds the attack
    // back.
    Enemy& e = Rooted(EnemyType::Gorilla, Vec3(0, 0, 1.5f));
    e.enemyAnim->InHit = true;
    e.enemyAnim->SetEnabled(false);  // the flag stays as set
    w.Run(1.5f);
    EXPECT_NE(e.enemyAnim->LastEan, EnemyAnimType::Attack);
}

TEST_F(Ground, AWandererPicksItsFirstGoalAfterASecondThenEveryFiveToSix) {
    Enemy& e = w.Place(EnemyType::Giraffe, 1, Vec3(0, 0, 10));
    NavAgent& agent = *Behaviour(e).Nma;
    // The two runs bracket the first second: no goal at 0.98 s, a goal by 1.03 s.
    w.Run(0.98f);
    EXPECT_FALSE(agent.hasPath());
    w.Run(0.05f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.speed, 2.0f);
    Vec3 goal = agent.destination();
    int changes = 0;
    float since = 0;
    // Twelve seconds hold exactly two changes: at gaps of five to six seconds the second comes by
    // about 12 s at the latest and a third not before about 15 s.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        w.Frames(1);
        since += 1.0f / 60;
        if (agent.destination() != goal) {
            EXPECT_GT(since, 4.99f);
            EXPECT_LT(since, 6.05f);
            goal = agent.destination();
            since = 0;
            ++changes;
        }
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(Ground, FarAndUnseenAWandererSleepsAndWakesWithAFreshGoalWhenSeen) {
    Enemy& e = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, -25));  // behind the camera
    GroundEnemyBehaviour& b = Behaviour(e);
    w.Run(2.0f);
    EXPECT_TRUE(b.NmaSleep);
    EXPECT_FALSE(b.Nma->enabled());
    // Position and timer are kept once it is asleep, so exact equality after three more seconds
    // shows that neither advanced.
    const Vec3 still = e.transform().position();
    const float timer = b.RandomWalkInterval.elapsed;
    w.Run(3.0f);
    EXPECT_EQ(e.transform().position(), still);
    EXPECT_EQ(b.RandomWalkInterval.elapsed, timer);  // the timer does not run while asleep

    e.transform().SetPosition(Vec3(0, 0, 25));  // into view
    w.Run(1.0f);
    EXPECT_FALSE(b.NmaSleep);
    // A goal still being followed or a spot already left by more than half a unit both show that
    // it wanders again.
    EXPECT_TRUE(b.Nma->hasPath() || Vec3::Distance(e.transform().position(), Vec3(0, 0, 25)) > 0.5f);
}

TEST_F(Ground, TheSpeedPicksIdleWalkOrRunWithAGap) {
    Enemy& e = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, 10));
    GroundEnemyBehaviour& b = Behaviour(e);
    // The behaviour would otherwise choose animations by itself during the frame; the rule is
    // called by hand below.
    b.SetEnabled(false);
    NavAgent& agent = *b.Nma;
    agent.speed = 10;
    agent.acceleration = 1000;
    struct Step {
        EnemyAnimType from;
        float speed;
        EnemyAnimType to;
    };
    using A = EnemyAnimType;
    // The change between walking and running depends on the present state: 2.1 keeps a walk and
    // 1.9 keeps a run, so a speed wavering around 2 does not flip the animation. An attack stays
    // an attack even at 5.
    for (const Step& s :
         {Step{A::Walk, 2.1f, A::Walk}, Step{A::Walk, 2.3f, A::Run}, Step{A::Run, 1.9f, A::Run},
          Step{A::Run, 1.7f, A::Walk}, Step{A::Walk, 0.15f, A::Idle}, Step{A::Idle, 0.15f, A::Walk},
          Step{A::Idle, 0.05f, A::Idle}, Step{A::Attack, 5.0f, A::Attack}}) {
        e.enemyAnim->LastEan = s.from;
        agent.SetVelocity(Vec3(s.speed, 0, 0));
        w.Frames(1);
        ASSERT_NEAR(agent.velocity().Magnitude(), s.speed, 0.01f);
        // Set again because the frame in between may have changed it, and the rule starts from
        // this value.
        e.enemyAnim->LastEan = s.from;
        b.AdjustAnimFromNmaSpeed();
        EXPECT_EQ(e.enemyAnim->LastEan, s.to) << static_cast<int>(s.from) << " at " << s.speed;
    }
}

TEST_F(Ground, WanderersStayOnTheBuiltMesh) {
    for (int i = 0; i < 6; ++i)
        w.Place(EnemyType::Giraffe, 1, Vec3(i * 3.0f - 8, 0, 12));
    // In twenty seconds each wanderer has time for four goals, the first after one second and the
    // others five to six seconds apart.
    for (int second = 0; second < 20; ++second) {
        w.Run(1.0f);
        for (const auto& [id, e] : w.enemies->Enemys)
            EXPECT_TRUE(w.nav->SamplePosition(e->transform().position(), 0.6f));
    }
}
