/*
 * Turns stored control inputs into one linear and one angular acceleration on the rigid body per
 * physics step. Move only records clamped inputs and their time; FixedUpdate drops them once
 * stale, integrates the throttle, sums thrust, drag, lift and steering, and then works out the
 * torque. The ground is probed only with wheels fitted or brakes on, and the result serves both
 * the wheel visuals and the ground braking.
 */
#include "physics/AeroplaneController.h"

#include <algorithm>
#include <cmath>

#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"

namespace {
constexpr float Gravity = 9.81f;
// A plane nobody steers for this long idles its engine and centres its controls.
constexpr float InputHoldSeconds = 0.1f;
}  // namespace

void AeroplaneController::Move(float roll, float pitch, float yaw, float throttle, bool airBrakes) {
    rollInput = Mathf::Clamp(roll, -1.0f, 1.0f);
    pitchInput = Mathf::Clamp(pitch, -1.0f, 1.0f);
    yawInput = Mathf::Clamp(yaw, -1.0f, 1.0f);
    throttleInput = Mathf::Clamp(throttle, -1.0f, 1.0f);
    brakesOn = airBrakes;
    lastMoveTime = Time::time;
    if (RigidBody* rb = GetComponent<RigidBody>()) rb->WakeUp();
}

void AeroplaneController::AddWheel(SceneObject& visual, float radius) {
    Wheel w;
    w.visual.Reset(&visual);
    // RollWheels divides by the radius, so it must stay above zero.
    w.radius = std::max(radius, 0.01f);
    w.rest = visual.transform().localRotation();
    wheelList.push_back(w);
}

void AeroplaneController::RollWheels(bool onGround, float dt) {
    // Off the ground nothing drives them; bearings let them run down in a few seconds.
    wheelRate = onGround ? speedForward * Mathf::Rad2Deg : wheelRate * std::max(0.0f, 1.0f - dt);
    for (Wheel& w : wheelList) {
        w.spin = Mathf::Repeat(w.spin + wheelRate * dt / w.radius, 360.0f);
        if (SceneObject* visual = w.visual.get())
            visual->transform().SetLocalRotation(w.rest * Quat::AngleAxis(w.spin, Vec3::right()));
    }
}

float AeroplaneController::effectiveEnginePower() const {
    if (thrustCeiling <= 0.0f) return enginePower;
    const float power = std::max(enginePower, 0.0f);
    // With a ceiling of 30, halfCeilingAt 20 and power 40 this gives 30 * 40 / 60 = 20. The small
    // floor keeps the divisor above zero.
    return thrustCeiling * power / (power + std::max(halfCeilingAt, 1e-3f));
}

bool AeroplaneController::OnGround() const {
    RigidBody* own = GetComponent<RigidBody>();
    Vec3 from = transform().position() + Vec3::up() * 0.1f;
    // The ray starts 0.1 above the origin, so its length grows by the same amount. All hits are
    // examined because the plane's own colliders may come first.
    for (const RaycastHit& hit : Physics::RaycastAll(scene(), from, Vec3::down(), groundProbe + 0.1f))
        if (hit.rigidbody != own) return true;
    return false;
}

void AeroplaneController::FixedUpdate() {
    RigidBody* rb = GetComponent<RigidBody>();
    if (!rb || rb->isKinematic()) return;
    float dt = Time::fixedDeltaTime;
    // lastMoveTime starts far in the past, so a plane that was never steered idles too.
    if (Time::time - lastMoveTime > InputHoldSeconds) {
        rollInput = pitchInput = yawInput = 0.0f;
        throttleInput = -1.0f;
        brakesOn = false;
    }
    throttleLevel = Mathf::Clamp01(throttleLevel + throttleInput * throttleChangePerSecond * dt);

    const Transform& t = transform();
    Vec3 forward = t.forward(), up = t.up(), right = t.right();
    Vec3 v = rb->velocity();
    float speed = v.Magnitude();
    speedForward = std::max(0.0f, Vec3::Dot(v, forward));
    Vec3 path = speed > 0.01f ? v / speed : forward;
    float flying = Mathf::Clamp01(speedForward / liftOffSpeed);

    Vec3 accel = forward * (throttleLevel * effectiveEnginePower());
    float drag = baseDrag + dragPerSpeed * speed + (brakesOn ? airBrakeDrag : 0.0f);
    accel -= v * drag;
    float ratio = speedForward / liftOffSpeed;
    // At lift-off speed the ratio is 1 and lift cancels gravity; at 1.5 times that speed 2.25 is
    // capped to maxLiftInG, 1.6 by default.
    float lift = Gravity * std::min(ratio * ratio, maxLiftInG);
    // Lift acts at right angles to the flight path; when up lies along the path nothing is left,
    // and plain up is used.
    Vec3 liftDir = (up - path * Vec3::Dot(up, path)).Normalized();
    if (liftDir == Vec3::zero()) liftDir = up;
    accel += liftDir * lift;
    // Wings turn the flight path toward where the nose points.
    Vec3 sideways = forward * speed - v;
    accel += sideways * (alignRate * flying);
    const bool onGround = (brakesOn || !wheelList.empty()) && OnGround();
    if (!wheelList.empty()) RollWheels(onGround, dt);
    if (brakesOn && onGround) {
        Vec3 flat(v.x, 0, v.z);
        float s = flat.Magnitude();
        // The s / dt limit keeps braking from reversing the motion: at speed 0.05 and a step of
        // 0.02 it allows 2.5, not 6.
        if (s > 0.0f) accel -= flat / s * std::min(groundBrake, s / dt);
    }
    rb->AddForce(accel, ForceMode::Acceleration);

    float rightY = right.y;
    // rightY is negative when the right wing is low. Full right yaw at 35 degrees wants about
    // -0.57, so level wings give a command of 1.72, clamped to 1.
    float wantedRightY = -yawInput * std::sin(bankAngle * Mathf::Deg2Rad);
    float rollCommand =
        rollInput != 0.0f ? rollInput : Mathf::Clamp((rightY - wantedRightY) * 3.0f, -1.0f, 1.0f);
    Vec3 spin = rb->angularVelocity();
    Vec3 angular = right * (pitchInput * pitchRate) + up * (yawInput * yawRate - rightY * yawRate) -
                   forward * (rollCommand * rollRate);
    angular = angular * flying;
    // The nose weathervanes into the airflow; rates are damped so the controls settle.
    angular += Vec3::Cross(forward, path) * (4.0f * flying) - spin * (2.0f * flying);
    rb->AddTorque(angular, ForceMode::Acceleration);
}
