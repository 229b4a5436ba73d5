/*
 * Drives a Bullet raycast vehicle from the inputs that Move stores, which stay in force until its
 * next call. BeforeStep caps the speed, turns the inputs into steering, engine force and brake for
 * each ray, and runs the suspension; AfterStep then places the wheel visuals from the resulting
 * chassis pose, using the steerAngle that BeforeStep left. With twinRays set, rays 2i and 2i+1
 * both belong to wheel i.
 */
#include "physics/WheeledVehicleController.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"

namespace {
constexpr float Gravity = 9.81f;

RigidBody* BodyOf(WheeledVehicleController& c) {
    return c.sceneObject().GetComponent<RigidBody>();
}
}  // namespace

void WheeledVehicleController::AddWheel(SceneObject& visual, float radius, bool steered, bool driven) {
    Wheel w;
    w.visual.Reset(&visual);
    w.radius = radius;
    w.steered = steered;
    w.driven = driven;
    const Transform& body = transform();
    // The wheel's pose is taken into the body's frame by rotation and offset alone, so the body's
    // scale plays no part.
    Quat inv = Quat::Inverse(body.rotation());
    w.localPosition = inv * (visual.transform().position() - body.position());
    w.visualRotation = inv * visual.transform().rotation();
    wheelList.push_back(w);
    if (world && entry) world->impl().RebuildVehicle(*entry);
}

void WheeledVehicleController::Move(float steering, float accel, float footBrake, float handBrake) {
    steerInput = Mathf::Clamp(steering, -1.0f, 1.0f);
    accelInput = Mathf::Clamp(accel, 0.0f, 1.0f);
    // The foot brake arrives negative: -0.4 is stored as 0.4, and a positive value clamps to 0.
    brakeInput = Mathf::Clamp(-footBrake, 0.0f, 1.0f);
    handBrakeInput = Mathf::Clamp(handBrake, 0.0f, 1.0f);
    // Done on every call, even with all inputs at zero, since a sleeping body would not respond.
    if (RigidBody* rb = BodyOf(*this)) rb->WakeUp();
}

float WheeledVehicleController::currentSpeed() const {
    RigidBody* rb = sceneObject().GetComponent<RigidBody>();
    return rb ? rb->velocity().Magnitude() : 0.0f;
}

float WheeledVehicleController::effectiveTopSpeed() const {
    if (speedCeiling <= 0.0f) return maxSpeed;
    const float top = std::max(maxSpeed, 0.0f);
    // Nears the ceiling without reaching it: with a ceiling of 40 and halfCeilingAt of 20, a top
    // speed of 20 gives 20 and 60 gives 30. The 1e-3 floor prevents 0/0.
    return speedCeiling * top / (top + std::max(halfCeilingAt, 1e-3f));
}

void WheeledVehicleController::BeforeStep(VehicleEntry& v, float dt) {
    btRaycastVehicle& car = *v.vehicle;
    btRigidBody& chassis = *v.body->rb;
    float mass = std::max(v.body->body->mass(), 1e-3f);
    Quat rot = FromBt(chassis.getWorldTransform().getRotation());
    Vec3 forward = rot * Vec3::forward();
    Vec3 velocity = FromBt(chassis.getLinearVelocity());
    float speed = velocity.Magnitude();
    float forwardSpeed = Vec3::Dot(velocity, forward);
    const float limit = effectiveTopSpeed();

    // Scales the whole velocity, so its direction is kept and a fall is slowed too.
    if (speed > limit && speed > 0.0f) chassis.setLinearVelocity(ToBt(velocity * (limit / speed)));

    // Less lock at speed keeps fast turns from rolling the vehicle.
    float lock = Mathf::Lerp(1.0f, 0.35f, limit > 0.0f ? std::fabs(forwardSpeed) / limit : 0.0f);
    steerAngle = steerInput * maxSteerAngle * lock;

    int rays = car.getNumWheels();
    int driven = 0, unsteered = 0;
    for (int i = 0; i < rays; ++i) {
        const Wheel& w = wheelList[twinRays ? i / 2 : i];
        driven += w.driven ? 1 : 0;
        unsteered += w.steered ? 0 : 1;
    }
    // When every wheel is steered, the hand brake acts on all of them; this also keeps its
    // division below from being by zero.
    if (unsteered == 0) unsteered = rays;
    // The count is of rays, not wheels: one driven wheel on twin rays splits a torque of 1500 into
    // 750 each.
    float torquePerWheel = driven > 0 ? fullTorque / driven : 0.0f;
    // The grip of one driven wheel on level ground, as a torque at the smallest wheel.
    if (tractionControl && driven > 0) {
        float smallest = 1e9f;
        for (const Wheel& w : wheelList) smallest = std::min(smallest, w.radius);
        // Each ray is taken to carry an equal share of the weight. Mass 1000, frictionSlip 3, four
        // rays and a radius of 0.4 allow 0.9 × 3 × 1000 × 9.81 / 4 × 0.4, about 2649.
        torquePerWheel = std::min(torquePerWheel, 0.9f * frictionSlip * mass * Gravity / rays * smallest);
    }
    float drive = 0.0f, brake = 0.0f;
    // The foot brake goes before the accelerator. Above 1 unit/s forward it brakes; at or below
    // that it drives backwards, until reverse speed reaches its share of the limit: 9 for a limit
    // of 30 and a factor of 0.3.
    if (brakeInput > 0.0f && forwardSpeed > 1.0f) {
        brake = brakeInput * brakeForcePerMass * mass / rays;
    } else if (brakeInput > 0.0f) {
        if (-forwardSpeed < limit * reverseTopSpeedFactor)
            drive = -brakeInput * torquePerWheel * reverseTorqueFactor;
    } else if (accelInput > 0.0f && forwardSpeed < limit) {
        drive = accelInput * torquePerWheel;
    }
    bool idle = drive == 0.0f && brake == 0.0f && handBrakeInput == 0.0f;
    for (int i = 0; i < rays; ++i) {
        const Wheel& w = wheelList[twinRays ? i / 2 : i];
        car.setSteeringValue(w.steered ? steerAngle * Mathf::Deg2Rad : 0.0f, i);
        // Torque over radius is the push at the tyre: 300 at a radius of 0.4 gives 750.
        car.applyEngineForce(w.driven ? drive / w.radius : 0.0f, i);
        float wheelBrake = brake;
        if (!w.steered || unsteered == rays)
            wheelBrake += handBrakeInput * handBrakeForcePerMass * mass / unsteered;
        // A little rolling resistance lets a vehicle left alone come to rest.
        if (idle) wheelBrake = 0.5f * mass / rays;
        // Bullet treats the brake value as an impulse, so the force is multiplied by the step.
        car.setBrake(wheelBrake * dt, i);
    }

    // Suspension and tyre impulses go in before the solver, so the velocity the step leaves is
    // the settled one (run as an action afterwards, a vehicle at rest would read as rising).
    car.updateVehicle(dt);

    if (!twinRays) return;
    // Hold a two-wheeler upright: a spring and damper on its roll.
    Vec3 right = rot * Vec3::right();
    // Read after updateVehicle, whose impulses change the spin; an earlier reading would undo them
    // when written back below.
    Vec3 spin = FromBt(chassis.getAngularVelocity());
    float rollRate = Vec3::Dot(spin, forward);
    // right.y is zero while the sides are level. At 0.1 with no roll rate and a step of 0.02 s,
    // the roll speed changes by -0.12 rad/s.
    float correction = -(60.0f * right.y + 12.0f * rollRate) * dt;
    chassis.setAngularVelocity(ToBt(spin + forward * correction));
}

void WheeledVehicleController::AfterStep(VehicleEntry& v, float dt) {
    btRaycastVehicle& car = *v.vehicle;
    const btTransform& chassis = v.body->rb->getWorldTransform();
    Quat rot = FromBt(chassis.getRotation());
    float forwardSpeed = Vec3::Dot(FromBt(v.body->rb->getLinearVelocity()), rot * Vec3::forward());
    int per = twinRays ? 2 : 1;
    for (size_t i = 0; i < wheelList.size(); ++i) {
        Wheel& w = wheelList[i];
        Vec3 centre;
        for (int k = 0; k < per; ++k) {
            int ray = static_cast<int>(i) * per + k;
            car.updateWheelTransform(ray, true);
            centre += FromBt(car.getWheelTransformWS(ray).getOrigin());
        }
        // Averaging a pair puts the single visual midway between its two rays.
        centre /= static_cast<float>(per);
        // Taken from the chassis speed rather than the ray, so wheels turn in the air too. At 10
        // units/s, a radius of 0.5 and a step of 0.02 s, this adds 0.4 rad, about 23 degrees.
        w.spin =
            Mathf::Repeat(w.spin + forwardSpeed * dt / std::max(w.radius, 0.01f) * Mathf::Rad2Deg, 360.0f);
        SceneObject* visual = w.visual.get();
        if (!visual) continue;
        Quat steer = Quat::AngleAxis(w.steered ? steerAngle : 0.0f, Vec3::up());
        Quat roll = Quat::AngleAxis(w.spin, Vec3::right());
        // Applied from right to left: the resting rotation, the spin about the axle, the steering,
        // then the chassis.
        visual->transform().SetPositionAndRotation(centre,
                                                   (rot * steer * roll * w.visualRotation).Normalized());
    }
    v.body->version = v.body->sceneObject().transform().version();
}
