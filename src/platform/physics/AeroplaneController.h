#pragma once

#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"
#include "scene/Component.h"
#include "scene/Ref.h"

class RigidBody;
class SceneObject;

// A simple flight model on the RigidBody of its own object, applied every physics step. The
// throttle eases toward full or idle as asked; thrust is throttle × maxEnginePower as an
// acceleration (so any body mass flies alike); wings lift with the square of the forward speed
// and turn the flight path toward the nose; controls grow stronger with speed. Yawing banks into
// the turn and, with no roll asked for, the wings level themselves. Air brakes add drag and,
// on the ground, brake the wheels.
class AeroplaneController : public Component {
public:
    // roll, pitch and yaw −1..1 (pitch positive is nose down, yaw positive turns right, roll
    // positive dips the right wing); throttle −1..1 moves the throttle down or up.
    void Move(float roll, float pitch, float yaw, float throttle, bool airBrakes);

    // A wheel's visual, a child of the plane with its axle along the plane's x: it rolls with the
    // forward speed while the plane is on the ground and runs down in the air.
    void AddWheel(SceneObject& visual, float radius);
    struct Wheel {
        Ref<SceneObject> visual;
        float radius = 0.25f;
        Quat rest;          // the visual's local rotation, unspun
        float spin = 0.0f;  // degrees
    };
    const std::vector<Wheel>& wheels() const { return wheelList; }

    float maxEnginePower() const { return enginePower; }
    void SetMaxEnginePower(float power) { enginePower = power; }
    float throttle() const { return throttleLevel; }
    float forwardSpeed() const { return speedForward; }
    bool airBrakes() const { return brakesOn; }

    float liftOffSpeed = 18.0f;  // forward speed at which the wings carry the weight
    float maxLiftInG = 1.6f;
    float throttleChangePerSecond = 0.5f;
    float baseDrag = 0.15f;
    float dragPerSpeed = 0.004f;
    float airBrakeDrag = 1.2f;
    float groundBrake = 6.0f;  // units/s² while air brakes are on and wheels touch
    float alignRate = 1.5f;    // how quickly the flight path follows the nose
    float pitchRate = 1.4f;    // radians per second² at full control and lift-off speed
    float yawRate = 1.0f;
    float rollRate = 2.5f;
    float bankAngle = 35.0f;   // degrees of bank a full yaw asks for
    float groundProbe = 0.6f;  // how far below its origin the plane feels for the ground
    // With a ceiling, the thrust grows with the engine power but never passes the ceiling (as an
    // acceleration): a power of halfCeilingAt gives half of it. 0 leaves the power as set.
    float thrustCeiling = 0.0f;
    float halfCeilingAt = 1.0f;
    float effectiveEnginePower() const;

    void FixedUpdate() override;

private:
    bool OnGround() const;
    void RollWheels(bool onGround, float dt);

    float rollInput = 0.0f, pitchInput = 0.0f, yawInput = 0.0f, throttleInput = 0.0f;
    bool brakesOn = false;
    float lastMoveTime = -1e9f;
    float enginePower = 40.0f;
    float throttleLevel = 0.0f;
    float speedForward = 0.0f;
    std::vector<Wheel> wheelList;
    float wheelRate = 0.0f;  // degrees per second per unit of radius
};
