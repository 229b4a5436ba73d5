/*
 * Drives cars, a scooter and a plane through whole manoeuvres and checks speed, heading and tilt
 * after each. Car and Plane assemble the vehicles, while Drive and Fly hand the controls to the
 * controller before every loop step. The phases of a test build on each other: each starts from
 * the speed and pose the last one left, so changing one duration can upset the checks after it.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "physics/AeroplaneController.h"
#include "physics/SphereCollider.h"
#include "physics/WheeledVehicleController.h"

class Vehicles : public PhysicsScene {
protected:
    // A chassis on four wheels (or two, in line, for a scooter).
    WheeledVehicleController& Car(const Vec3& at, bool scooter = false) {
        SceneObject& car = scene.CreateObject(scooter ? "scooter" : "car");
        car.transform().SetPosition(at);
        // Raised by half its height, the box has its underside at the object's origin.
        car.AddComponent<BoxCollider>(scooter ? Vec3(0.4f, 0.6f, 1.6f) : Vec3(1.8f, 0.6f, 4.0f),
                                      Vec3(0, 0.3f, 0));
        auto& rb = car.AddComponent<RigidBody>();
        rb.SetMass(scooter ? 150.0f : 800.0f);
        // Puts the centre of mass level with the underside of the box instead of in its middle,
        // which makes the vehicle harder to tip.
        rb.SetCenterOfMass(Vec3(0, 0, 0));
        auto& controller = car.AddComponent<WheeledVehicleController>();
        const float z = scooter ? 0.7f : 1.4f;
        // Two sides times two ends give the car four wheels. The scooter has the single side 0, so
        // its two wheels stand in line.
        for (float side : scooter ? std::vector<float>{0.0f} : std::vector<float>{-0.9f, 0.9f})
            for (float end : {z, -z}) {
                SceneObject& wheel = car.CreateChild("wheel");
                wheel.transform().SetLocalPosition(Vec3(side, -0.05f, end));
                // The last argument is true for the wheels ahead of the origin, false for those
                // behind.
                controller.AddWheel(wheel, 0.35f, end > 0);
            }
        controller.SetTopSpeed(20.0f);
        // Comes to 2400 for the car and 720 for the scooter, so the lighter vehicle gets less
        // torque.
        controller.SetFullTorqueOverAllWheels(12.0f * 20.0f * (scooter ? 3.0f : 10.0f));
        return controller;
    }
    // Signed, unlike a plain magnitude: negative means rolling backwards, which the reversing
    // check relies on.
    float ForwardSpeed(WheeledVehicleController& c) {
        return Vec3::Dot(c.GetComponent<RigidBody>()->velocity(), c.transform().forward());
    }
    void Drive(WheeledVehicleController& c, float seconds, float steer, float accel, float foot, float hand) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
            // The controls are given anew for every step, so a held pedal is the same Move
            // repeated.
            c.Move(steer, accel, foot, hand);
            loop.Step(scene, 0.02f);
        }
    }
    // The angle between the vehicle's up and the world's, so pitch and roll both count and heading
    // does not.
    static float Tilt(const Transform& t) { return Vec3::Angle(t.up(), Vec3::up()); }
};

TEST_F(Vehicles, CarRestsReachesTopSpeedBrakesAndReverses) {
    Ground();
    auto& car = Car(Vec3(0, 0.6f, 0));
    const Transform& t = car.transform();
    Run(2.0f);
    // The settled height is the baseline for the check at top speed, so it has to be read before
    // driving off.
    float restY = t.position().y;
    EXPECT_LT(car.currentSpeed(), 0.05f);
    EXPECT_LT(Tilt(t), 1.0f);
    // The seating nudge (−0.1 on both) barely moves it.
    Drive(car, 0.5f, 0, -0.1f, -0.1f, 0);
    EXPECT_LT(std::fabs(ForwardSpeed(car)), 0.5f);

    Drive(car, 12.0f, 0, 1, 0, 0);
    EXPECT_NEAR(ForwardSpeed(car), 20.0f, 1.0f);
    EXPECT_NEAR(t.position().y, restY, 0.1f);
    EXPECT_LT(Tilt(t), 3.0f);
    EXPECT_NEAR(t.position().x, 0.0f, 1.0f);

    // A turn at speed: it changes heading and stays on its wheels.
    Drive(car, 3.0f, 1, 1, 0, 0);
    EXPECT_GT(t.eulerAngles().y, 20.0f);
    EXPECT_LT(Tilt(t), 10.0f);

    Drive(car, 4.0f, 0, 0, -1, 0);
    // Only an upper bound, because the car may already be rolling backwards by now.
    EXPECT_LT(ForwardSpeed(car), 1.5f);
    // Still held: reversing.
    Drive(car, 3.0f, 0, 0, -1, 0);
    EXPECT_LT(ForwardSpeed(car), -2.0f);
    // Left alone with the hand brake (as an empty vehicle is braked) it stops.
    Drive(car, 4.0f, 0, 0, 1, 1);
    EXPECT_LT(car.currentSpeed(), 0.1f);
    // The wheel visuals follow the suspension: they sit below the chassis and turn with it.
    const auto& wheels = car.wheels();
    ASSERT_EQ(wheels.size(), 4u);
    for (const auto& w : wheels) {
        // Taken in the chassis' own space, so the check holds whatever heading the drive ended on.
        Vec3 local = t.InverseTransformPoint(w.visual->transform().position());
        EXPECT_NEAR(local.y, -0.05f, 0.2f);
    }
}

TEST_F(Vehicles, ScooterStaysUpright) {
    Ground();
    auto& scooter = Car(Vec3(0, 0.6f, 0), true);
    const Transform& t = scooter.transform();
    Run(3.0f);
    EXPECT_LT(Tilt(t), 2.0f);
    Drive(scooter, 6.0f, 0, 1, 0, 0);
    EXPECT_GT(ForwardSpeed(scooter), 15.0f);
    EXPECT_LT(Tilt(t), 5.0f);
    // Steering at speed may lean the scooter, so the limit is wider here and narrows again once it
    // brakes in a straight line.
    Drive(scooter, 3.0f, -0.6f, 1, 0, 0);
    EXPECT_LT(Tilt(t), 15.0f);
    Drive(scooter, 5.0f, 0, 0, -1, 0);
    EXPECT_LT(Tilt(t), 5.0f);
    EXPECT_GT(t.position().y, 0.2f);
}

class Aeroplanes : public Vehicles {
protected:
    AeroplaneController& Plane(const Vec3& at) {
        SceneObject& plane = scene.CreateObject("plane");
        plane.transform().SetPosition(at);
        // The fuselage's underside is at 0.2, while the wheels below are centred at 0.1 with
        // radius 0.1 and so reach down to 0. The plane therefore stands on its wheels with its
        // origin at ground level, and the height checks can compare with zero.
        plane.AddComponent<BoxCollider>(Vec3(1, 0.8f, 5), Vec3(0, 0.6f, 0));
        plane.AddComponent<BoxCollider>(Vec3(8, 0.1f, 1), Vec3(0, 0.8f, 0.5f));
        for (float x : {-1.0f, 1.0f}) {
            SceneObject& wheel = plane.CreateChild("wheel");
            wheel.transform().SetLocalPosition(Vec3(x, 0.1f, 0.5f));
            wheel.AddComponent<SphereCollider>(0.1f);
        }
        auto& rb = plane.AddComponent<RigidBody>();
        rb.SetMass(500.0f);
        auto& c = plane.AddComponent<AeroplaneController>();
        c.SetMaxEnginePower(40.0f);
        return c;
    }
    void Fly(AeroplaneController& c, float seconds, float roll, float pitch, float yaw, float throttle,
             bool brakes) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
            c.Move(roll, pitch, yaw, throttle, brakes);
            loop.Step(scene, 0.02f);
        }
    }
};

TEST_F(Aeroplanes, TakesOffTurnsGlidesAndStops) {
    Ground();
    auto& plane = Plane(Vec3(0, 0.01f, 0));
    const Transform& t = plane.transform();
    Run(1.0f);
    EXPECT_LT(t.position().y, 0.05f);
    // Full throttle down the road: off the ground within a few seconds, nose ahead.
    Fly(plane, 8.0f, 0, 0, 0, 1, false);
    EXPECT_GT(plane.throttle(), 0.99f);
    // Height is measured from the wheels' lowest point, so this is real clearance above the
    // ground.
    EXPECT_GT(t.position().y, 10.0f);
    EXPECT_GT(t.position().z, 50.0f);
    EXPECT_LT(std::fabs(t.position().x), 2.0f);
    // Yaw right: it banks into the turn and comes round.
    float heading = t.eulerAngles().y;
    Fly(plane, 2.0f, 0, 0, 1, 1, false);
    // The y of the right vector is the sine of the bank; -0.2 is a bank of about 12 degrees.
    EXPECT_LT(t.right().y, -0.2f);  // right wing down
    Fly(plane, 4.0f, 0, 0, 1, 1, false);
    // Headings wrap at 360, so a plain subtraction could turn a right turn from 350 to 40 into
    // -310 instead of 50.
    EXPECT_GT(Mathf::DeltaAngle(heading, t.eulerAngles().y), 45.0f);
    // Wings level again with the stick centred.
    Fly(plane, 3.0f, 0, 0, 0, 1, false);
    EXPECT_NEAR(t.right().y, 0.0f, 0.1f);
    // Throttle back: it glides down and lands.
    Fly(plane, 60.0f, 0, 0, 0, -1, false);
    EXPECT_LT(t.position().y, 0.5f);
    EXPECT_LT(Tilt(t), 15.0f);
    // Throttle −1 with the air brakes brings it to a stop.
    Fly(plane, 15.0f, 0, 0, 0, -1, true);
    EXPECT_LT(plane.GetComponent<RigidBody>()->velocity().Magnitude(), 0.3f);
}

TEST_F(Aeroplanes, AirBrakesStopARollingPlane) {
    Ground();
    auto& plane = Plane(Vec3(0, 0.01f, 0));
    Run(0.5f);
    // Setting the speed directly skips the take-off run, so the braking is tested on the ground
    // alone.
    plane.GetComponent<RigidBody>()->SetVelocity(Vec3(0, 0, 12));
    Fly(plane, 6.0f, 0, 0, 0, -1, true);
    EXPECT_LT(plane.GetComponent<RigidBody>()->velocity().Magnitude(), 0.3f);
    // Guards against a plane that lost its speed by leaving the ground or tipping up rather than
    // by rolling to a stop.
    EXPECT_LT(plane.transform().position().y, 0.1f);
}
