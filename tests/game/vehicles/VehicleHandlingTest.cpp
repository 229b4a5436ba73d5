/*
 * Drives the vehicle templates through real physics steps on a flat box and measures how they
 * behave. Street owns the scene and the loop; Place spawns a vehicle, lets it settle and applies
 * its level, and Run then feeds one control input before each fixed step. The tests gather
 * extremes such as worst tilt, lowest height and top speed during the runs and compare them with
 * limits at the end. A run continues from where the last one left the vehicle, so the order of
 * runs within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/vehicles/VehicleTemplate.h"
#include "game/vehicles/Vehicle.h"
#include "physics/AeroplaneController.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

// The game's own vehicle templates on a flat street, driven hard at the lowest, a middle and the
// highest level: none may roll over, fall through or run away.
namespace {
// Seconds per step; step counts in the tests convert with it, so step 250 is 5 seconds into a run.
constexpr float kStep = 0.02f;

struct Street {
    Scene scene;
    FrameLoop loop;
    Street() {
        Time::Reset();
        Log::SetQuiet(true);
        // One unit thick and centred half a unit down, so its top is at y = 0, the height the
        // sinking checks measure from. It reaches 2000 units each way, enough for the longest
        // flight.
        Box(Vec3(0, -0.5f, 0), Vec3(4000, 1, 4000));
    }
    // Runs even when an ASSERT leaves the test early, so logging is not left switched off for
    // later tests.
    ~Street() { Log::SetQuiet(false); }
    void Box(const Vec3& center, const Vec3& size) {
        SceneObject& o = scene.CreateObject("Street");
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider>(size);
    }
    // Spawns the vehicle slightly above the given point and runs one second without input, so it
    // drops onto its wheels before the level is applied and the test starts to measure.
    Vehicle& Place(ItemType kind, int level, const Vec3& at = Vec3::zero()) {
        SceneObject& obj =
            scene.Instantiate(VehicleTemplate::Of(kind), at + Vec3(0, 0.1f, 0), Quat::identity());
        Vehicle* v = obj.GetComponent<Vehicle>();
        EXPECT_NE(v, nullptr);
        Run(1.0f, [](int) {});
        v->ApplyLevel(level);
        return *v;
    }
    template <typename Each>
    void Run(float seconds, Each each) {
        // Rounding, not truncation, gives the step count, so a division that lands just under a
        // whole number loses no step: 6 seconds are 300 steps, and a run of kStep is exactly one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            // The input goes in before the step, so it already acts on that step. The index starts
            // again from 0 in each run.
            each(i);
            loop.Step(scene, kStep);
        }
    }
};

// Degrees between the vehicle's up and the world's: 0 is upright, 90 on its side, 180 on its roof.
// Heading does not count.
float Tilt(const Transform& t) {
    return Vec3::Angle(t.up(), Vec3::up());
}
}  // namespace

TEST(VehicleHandling, WheeledVehiclesStayOnTheirWheelsFlatOutAndInTheTightestTurnAtEveryLevel) {
    struct Case {
        ItemType kind;
        float maxTilt;  // degrees, over the whole run
    } cases[] = {{ItemType::Scooter, 25.0f}, {ItemType::Truck, 10.0f}, {ItemType::Tank, 10.0f}};
    for (const Case& c : cases)
        for (int level : {0, 5, 10}) {
            SCOPED_TRACE(std::string(Vehicle::KindName(c.kind)) + " level " + std::to_string(level));
            Street s;
            Vehicle& v = s.Place(c.kind, level);
            WheeledVehicleController& car = *v.carController;
            const Transform& t = v.transform();
            // Start values that the first watched step replaces, except that tilt and speed cannot
            // fall below zero anyway.
            float worstTilt = 0.0f, lowest = 1e9f, fastest = 0.0f;
            auto watch = [&] {
                worstTilt = std::max(worstTilt, Tilt(t));
                lowest = std::min(lowest, t.position().y);
                fastest = std::max(fastest, v.Speed());
            };
            s.Run(6.0f, [&](int) {
                car.Move(0, 1, 0, 0);
                watch();
            });
            // Taken before the turns, so the lower speed limit judges the straight run alone.
            const float straight = fastest;
            s.Run(6.0f, [&](int) {
                car.Move(1, 1, 0, 0);
                watch();
            });
            // From full lock one way straight to full lock the other with the throttle released,
            // while the vehicle is still fast: the change of side is the hardest test of its
            // balance.
            s.Run(4.0f, [&](int) {
                car.Move(-1, 0, -1, 0);
                watch();
            });
            EXPECT_LT(worstTilt, c.maxTilt);
            EXPECT_GT(lowest, -0.1f) << "sank into the street";
            // Quick enough to be worth taking, slow enough for the streets.
            EXPECT_GT(straight, 8.0f);
            // Covers all three runs, with half a unit of slack above the ceiling.
            EXPECT_LE(fastest, car.speedCeiling + 0.5f);
        }
}

TEST(VehicleHandling, EachLevelDrivesFasterThanTheOneBelowUpToTheKindsCeiling) {
    for (ItemType kind : {ItemType::Scooter, ItemType::Truck, ItemType::Tank}) {
        SCOPED_TRACE(Vehicle::KindName(kind));
        Street s;
        Vehicle& v = s.Place(kind, 0);
        float last = 0.0f;
        for (int level = 1; level <= 10; ++level) {
            // The same vehicle is levelled up in place and never driven; the figure comes from the
            // controller's settings.
            v.ApplyLevel(level);
            const float top = v.carController->effectiveTopSpeed();
            EXPECT_GT(top, last) << "level " << level;
            // Strictly below, so even level 10 approaches the ceiling without meeting it, and no
            // two levels end up equal there.
            EXPECT_LT(top, v.carController->speedCeiling);
            last = top;
        }
    }
}

TEST(VehicleHandling, TheTankClimbsAKerbFromTheRoadAndDrivesOnUpThePavement) {
    for (int level : {0, 10}) {
        SCOPED_TRACE(level);
        Street s;
        // The pavement beyond its kerb, as the city builds them.
        s.Box(Vec3(0, 0.075f, 110), Vec3(40, 0.15f, 200));
        Vehicle& tank = s.Place(ItemType::Tank, level);
        s.Run(8.0f, [&](int) { tank.carController->Move(0, 1, 0, 0); });
        // Four units beyond the kerb's edge, so touching or leaning on it does not pass.
        EXPECT_GT(tank.transform().position().z, 14.0f) << "it stopped at the kerb";
        EXPECT_GT(tank.transform().position().y, 0.1f) << "it is up on the pavement";
        EXPECT_LT(Tilt(tank.transform()), 10.0f);
    }
}

TEST(VehicleHandling, TheAeroplaneTakesOffAlongAStreetClimbsGlidesDownAndLandsWithoutFallingThrough) {
    for (int level : {0, 10}) {
        SCOPED_TRACE(level);
        Street s;
        Vehicle& plane = s.Place(ItemType::AirPlane, level);
        AeroplaneController& air = *plane.airController;
        const Transform& t = plane.transform();
        // A negative liftOffZ means not airborne yet. The first height above 1 fixes it, and later
        // heights leave it alone.
        float lowest = 1e9f, highest = -1e9f, liftOffZ = -1.0f;
        auto watch = [&] {
            lowest = std::min(lowest, t.position().y);
            highest = std::max(highest, t.position().y);
            if (liftOffZ < 0.0f && t.position().y > 1.0f) liftOffZ = t.position().z;
        };
        // Full throttle, then the stick pulled back a little once it flies.
        s.Run(14.0f, [&](int i) {
            // The pull lasts for steps 251 to 329, about 5.0 to 6.6 seconds in, when the aeroplane
            // has gathered speed; the throttle stays full for all 14 seconds.
            air.Move(0, i > 250 && i < 330 ? -0.3f : 0.0f, 0, 1, false);
            watch();
        });
        EXPECT_GT(liftOffZ, 0.0f) << "it never left the street";
        EXPECT_LT(liftOffZ, 250.0f) << "a city street is not that long";
        EXPECT_GT(highest, 15.0f);
        // Throttle back: it sinks onto the ground, and the air brakes stop it there.
        s.Run(40.0f, [&](int i) {
            // The air brakes join after step 1500, the last ten of the forty seconds, which leaves
            // thirty for the descent.
            air.Move(0, 0.0f, 0, -1, i > 1500);
            watch();
        });
        // The lowest point is kept over both runs, so neither the take-off nor the landing may dip
        // below the street.
        EXPECT_GT(lowest, -0.1f) << "fell through the ground";
        EXPECT_LT(t.position().y, 0.5f) << "it came down";
        EXPECT_LT(Tilt(t), 20.0f);
        EXPECT_LT(plane.Speed(), 1.0f);
    }
}

TEST(VehicleHandling, TheScooterLeansIntoItsTurnOnlyWhenItIsMoving) {
    Street s;
    Vehicle& scooter = s.Place(ItemType::Scooter, 0);
    WheeledVehicleController& car = *scooter.carController;
    // The lean is read from this child against the vehicle's own right, so it is measured apart
    // from any roll of the whole vehicle.
    const Transform* frame = scooter.transform().Find("Frame");
    ASSERT_NE(frame, nullptr);
    // The frame's top toward the vehicle's right: positive leans right.
    auto lean = [&] { return Vec3::Dot(frame->up(), scooter.transform().right()); };
    s.Run(1.0f, [&](int) { car.Move(1, 0, 0, 0); });
    EXPECT_NEAR(lean(), 0.0f, 0.02f) << "full lock at a standstill";
    // Three seconds straight ahead build up the speed that the lean depends on.
    s.Run(3.0f, [&](int) { car.Move(0, 1, 0, 0); });
    s.Run(0.5f, [&](int) { car.Move(1, 1, 0, 0); });
    EXPECT_GT(lean(), 0.15f) << "into a right turn";
    // Half a second must be enough to come upright and lean over to the other side.
    s.Run(0.5f, [&](int) { car.Move(-1, 1, 0, 0); });
    EXPECT_LT(lean(), -0.15f) << "into a left turn";
}

TEST(VehicleHandling, TheAeroplanesWheelsRollWithItsSpeedOnTheStreetAndRunDownInTheAir) {
    Street s;
    Vehicle& plane = s.Place(ItemType::AirPlane, 0);
    AeroplaneController& air = *plane.airController;
    ASSERT_EQ(air.wheels().size(), 3u);
    ASSERT_TRUE(air.wheels().front().visual);
    const Transform* wheel = &air.wheels().front().visual->transform();
    const float radius = air.wheels().front().radius;
    // One frame's turn of the wheel against the ground it covered, in degrees.
    auto turnOverOneStep = [&] {
        // Copied before the step because the wheel's rotation changes under the pointer. One step
        // at a time matters too: the angle between two rotations cannot exceed 180 degrees, so a
        // longer span would hide whole turns.
        const Quat before = wheel->localRotation();
        const float z = plane.transform().position().z;
        s.Run(kStep, [&](int) { air.Move(0, 0, 0, 1, false); });
        // Distance over radius is the angle in radians: with a radius of 0.5, a move of 0.1 gives
        // 0.2 radians, about 11.5 degrees.
        return std::pair{Quat::Angle(before, wheel->localRotation()),
                         (plane.transform().position().z - z) / radius * Mathf::Rad2Deg};
    };
    s.Run(2.0f, [&](int) { air.Move(0, 0, 0, 1, false); });
    ASSERT_LT(plane.transform().position().y, 0.5f) << "still rolling";
    const auto [turned, rolled] = turnOverOneStep();
    EXPECT_GT(rolled, 5.0f) << "it is moving";
    // Rolling without slipping would make the two equal; 15 percent is allowed.
    EXPECT_NEAR(turned, rolled, rolled * 0.15f);
    // Up and away: nothing drives them, so they slow.
    s.Run(14.0f, [&](int i) { air.Move(0, i > 150 && i < 230 ? -0.3f : 0.0f, 0, 1, false); });
    ASSERT_GT(plane.transform().position().y, 10.0f);
    const auto [high, flown] = turnOverOneStep();
    // In the air the ground still passes quickly below, so a wheel that has run down turns less
    // than a fifth of what rolling would need.
    EXPECT_LT(high, flown * 0.2f);
}
