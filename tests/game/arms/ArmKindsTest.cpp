/*
 * Runs the same two checks over every firing arm in one table: that the arm takes its sights,
 * timer and view from its level-zero record, and that a held trigger fires at the expected pace.
 * Each row builds its arm in a fresh ArmScene, so timers, locks and damage do not carry over from
 * one kind to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ArmScene.h"
#include "game/arms/AssaultRifle.h"
#include "game/arms/FlameThrower.h"
#include "game/arms/Handgun.h"
#include "game/arms/Revolver.h"
#include "game/arms/RocketLauncher.h"
#include "game/arms/ShotGun.h"
#include "game/arms/Sniper.h"
#include "game/arms/Taser.h"
#include "game/player/CameraScript.h"

namespace {
// The expected values of one kind. The aim is both the width and the height of the usual sight,
// and aimedFov is the field of view the camera heads for while aiming.
struct Kind {
    const char* name;
    std::function<Arm&(ArmScene&)> make;
    ItemType type;
    float power, range, aim, interval;
    float aimedFov;
};
// Wraps the template call in a plain function object, so that a table row can choose the arm's
// type at run time.
template <class T>
std::function<Arm&(ArmScene&)> Maker() {
    return [](ArmScene& s) -> Arm& { return s.Make<T>(); };
}
// The numbers are written out here and not read from the catalogue, so a change to a record shows
// up as a failure. For the Handgun row the usual sight is 100 by 100 at 15, and the aimed one 200
// by 200 at 22.5.
const Kind kKinds[] = {
    {"Handgun", Maker<Handgun>(), ItemType::Handgun, 10, 15, 100, 0.5f, 40},
    {"Revolver", Maker<Revolver>(), ItemType::Revolver, 25, 15, 250, 1.0f, 40},
    {"ShotGun", Maker<ShotGun>(), ItemType::ShotGun, 40, 20, 450, 1.5f, 40},
    {"AssaultRifle", Maker<AssaultRifle>(), ItemType::AssaultRifle, 10, 40, 200, 0.2f, 40},
    {"Sniper", Maker<Sniper>(), ItemType::Sniper, 100, 100, 50, 1.0f, 10},
    {"FlameThrower", Maker<FlameThrower>(), ItemType::FlameThrower, 20, 10, 150, 0.4f, 40},
    {"Taser", Maker<Taser>(), ItemType::Taser, 30, 5, 250, 0.2f, 40},
    {"RocketLauncher", Maker<RocketLauncher>(), ItemType::RocketLauncher, 100, 100, 250, 1.5f, 40},
};
}  // namespace

TEST(ArmKinds, EveryFiringKindTakesItsSightsTimerLayoutAndViewFromItsLevelZeroRecord) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ArmScene s;
        Arm& arm = k.make(s);
        ASSERT_TRUE(arm.Initialized);
        EXPECT_EQ(arm.itemType, k.type);
        EXPECT_EQ(arm.uiType, UIType::FireArm);
        EXPECT_FLOAT_EQ(arm.UsePower, k.power);
        EXPECT_FLOAT_EQ(arm.FireInterval.interval, k.interval);
        EXPECT_EQ(arm.UsuallySite->Size, Vec2(k.aim, k.aim));
        EXPECT_FLOAT_EQ(arm.UsuallySite->Distance, k.range);
        EXPECT_EQ(arm.UsuallySite->MaxLockOn, 2);
        // The scope, not the sight, picks the sniper's aimed target.
        const float aimed = k.type == ItemType::Sniper ? 0.0f : 2 * k.aim;
        EXPECT_EQ(arm.AmingSite->Size, Vec2(aimed, aimed));
        EXPECT_FLOAT_EQ(arm.AmingSite->Distance, 1.5f * k.range);
        EXPECT_EQ(arm.AmingSite->MaxLockOn, 2);

        arm.InputAim(true);
        EXPECT_TRUE(s.dizor->Aiming);
        EXPECT_FLOAT_EQ(s.rig->targetFOV, k.aimedFov);
        EXPECT_EQ(s.site->CurrentSite, arm.AmingSite);
        // Letting go of aim must undo all three effects, whatever the kind's own aimed view was.
        arm.InputAim(false);
        EXPECT_FALSE(s.dizor->Aiming);
        EXPECT_FLOAT_EQ(s.rig->targetFOV, 60.0f);
        EXPECT_EQ(s.site->CurrentSite, arm.UsuallySite);
    }
}

TEST(ArmKinds, AHeldTriggerFiresAtOnceAfterAPauseThenAboutEveryHalfInterval) {
    for (const Kind& k : kKinds) {
        if (k.type == ItemType::RocketLauncher) continue;  // its rockets hurt by their blast
        SCOPED_TRACE(k.name);
        ArmScene s;
        Arm& arm = k.make(s);
        Enemy& target = s.Place(EnemyType::Trex, 1, Vec3(0, 0, 8));
        // The target must outlive every shot. Near a million a float still holds steps of 0.0625,
        // so the whole-number losses come out exact.
        target.MaxDurability = target.Durability = 1e6f;
        // Two seconds exceed the longest interval in the table, 1.5.
        s.Run(2.0f);  // the arm lies untouched long enough for its timer to be ready
        s.Lock({&target});
        const float full = target.Durability;
        arm.InputFire(true);
        arm.HoldingFire();
        EXPECT_FLOAT_EQ(full - target.Durability, arm.UsePower) << "the first held frame fires";
        // Three more seconds held: the timer gains two frame times per frame and fires when past
        // the interval, so shots come every ceil(60 * interval / 2 + 0.5) frames or so.
        const int frames = 180;
        for (int i = 0; i < frames; ++i) {
            s.Frames(1);
            arm.HoldingFire();
        }
        arm.InputFire(false);
        // The total loss divided by the damage of one shot counts the shots; the one that fired at
        // once is taken off.
        const float shots = (full - target.Durability) / arm.UsePower - 1;
        const float expected = 3.0f / (k.interval / 2.0f);
        // The tolerance covers the rounding to whole frames. At an interval of 0.2 the formula
        // expects 30 shots, but one every 7 frames gives 25 in 180 frames, still within the 5.5
        // allowed.
        EXPECT_NEAR(shots, expected, expected * 0.15f + 1.0f);
    }
}
