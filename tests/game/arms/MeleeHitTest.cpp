/*
 * Checks that an attack event takes the arm's power from the enemies in the sight's lock list and
 * from no other, first with the golf club and then with the katana. The test fills the list by
 * hand, so no aiming is involved.
 */
#include <gtest/gtest.h>

#include "game/arms/GolfClub.h"
#include "game/arms/Katana.h"
#include "game/enemies/Enemy.h"
#include "game/input/SiteManager.h"
#include "support/EnemyWorld.h"

TEST(MeleeArms, ASwingHurtsExactlyTheLockedEnemiesWithTheArmsPower) {
    EnemyWorld w;
    SiteManager& site = w.scene.CreateObject("Site").AddComponent<SiteManager>();
    for (const bool club : {true, false}) {
        SCOPED_TRACE(club ? "golf club" : "katana");
        SceneObject& obj = w.scene.CreateObject("Arm");
        // The cast gives both branches the common type Arm&; GolfClub and Katana alone would not
        // convert to each other.
        Arm& arm = club ? static_cast<Arm&>(obj.AddComponent<GolfClub>()) : obj.AddComponent<Katana>();
        w.arms->currentArm = Ref<Arm>(arm);
        Enemy& a = w.Place(EnemyType::Gorilla, 1, Vec3(-2, 0, 3));
        Enemy& b = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 3));
        Enemy& c = w.Place(EnemyType::Gorilla, 1, Vec3(2, 0, 3));
        w.Frames(2);
        ASSERT_LT(arm.AttackPower, a.Durability) << "one blow must not end the enemy here";
        const float before = a.Durability;

        // Nothing locked: nobody is hurt.
        site.LockedOnEnemys.clear();
        w.arms->AttackEvent(1);
        for (Enemy* e : {&a, &b, &c})
            EXPECT_FLOAT_EQ(e->Durability, before);

        // The middle gorilla is left out, so a blow that hurt everything between the locked two
        // would show.
        site.LockedOnEnemys = {{a.ThingId, Ref<Enemy>(a)}, {c.ThingId, Ref<Enemy>(c)}};
        w.arms->AttackEvent(2);
        EXPECT_FLOAT_EQ(a.Durability, before - arm.AttackPower);
        EXPECT_FLOAT_EQ(b.Durability, before) << "not locked";
        EXPECT_FLOAT_EQ(c.Durability, before - arm.AttackPower);
        // The sight and the world serve both passes, so the next arm must not inherit these locks.
        site.LockedOnEnemys.clear();
        w.arms->currentArm = nullptr;
    }
}
