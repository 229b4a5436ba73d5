#pragma once

#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"
#include "physics/PhysicsMember.h"
#include "scene/Ref.h"

class RigidBody;
class SceneObject;
struct VehicleEntry;

// A wheeled vehicle on the RigidBody of its own object: each wheel is a suspension ray under the
// chassis, and each wheel's visual object is turned and spun to match. Vehicles with fewer than
// three wheels (a scooter) ride on a pair of rays per wheel and are held upright, so they never
// fall over. Forces: the full torque is shared by the driven wheels, divided by the wheel radius.
class WheeledVehicleController : public PhysicsMember<WheeledVehicleController, VehicleEntry> {
public:
    struct Wheel {
        Ref<SceneObject> visual;
        float radius = 0.4f;
        bool steered = false;
        bool driven = true;
        Vec3 localPosition;   // the wheel's centre in the body's frame, when first built
        Quat visualRotation;  // the visual's rotation relative to the body, unsteered and unspun
        float spin = 0.0f;    // degrees
    };

    // The visual's current place (relative to the vehicle) is where the wheel's centre rests.
    void AddWheel(SceneObject& visual, float radius, bool steered, bool driven = true);
    const std::vector<Wheel>& wheels() const { return wheelList; }

    // steering −1..1 (right positive); accel 0..1 (less is none); footBrake below 0 brakes while
    // rolling forward and then reverses (−1 is full); above 0 is ignored; handBrake 0..1 locks the
    // unsteered wheels.
    void Move(float steering, float accel, float footBrake, float handBrake);

    float topSpeed() const { return maxSpeed; }
    void SetTopSpeed(float unitsPerSecond) { maxSpeed = unitsPerSecond; }
    float fullTorqueOverAllWheels() const { return fullTorque; }
    void SetFullTorqueOverAllWheels(float torque) { fullTorque = torque; }
    float currentSpeed() const;
    float currentSteerAngle() const { return steerAngle; }

    float maxSteerAngle = 30.0f;
    float reverseTorqueFactor = 0.5f;  // of the full torque
    float reverseTopSpeedFactor = 0.3f;
    float brakeForcePerMass = 8.0f;  // deceleration the foot brake aims at, units/s²
    float handBrakeForcePerMass = 12.0f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;  // per unit of the vehicle's mass
    float frictionSlip = 3.0f;
    float rollInfluence = 0.05f;
    float twinHalfWidth = 0.3f;  // half the track of a two-wheeler's paired rays
    // With a ceiling, the speed the vehicle reaches grows with the top speed but never passes the
    // ceiling: a top speed of halfCeilingAt gives half of it. 0 leaves the top speed as set.
    float speedCeiling = 0.0f;
    float halfCeilingAt = 1.0f;
    // Drive no stronger than the tyres can grip, so any torque pulls without spinning the wheels.
    bool tractionControl = false;
    // The speed the vehicle is held to, from the top speed and the ceiling.
    float effectiveTopSpeed() const;

private:
    friend struct PhysicsWorldImpl;
    void BeforeStep(VehicleEntry& v, float dt);
    void AfterStep(VehicleEntry& v, float dt);

    std::vector<Wheel> wheelList;
    float maxSpeed = 30.0f;
    float fullTorque = 1500.0f;
    float steerInput = 0.0f, accelInput = 0.0f, brakeInput = 0.0f, handBrakeInput = 0.0f;
    float steerAngle = 0.0f;
    bool twinRays = false;
};
