#pragma once

#include "math/Quat.h"
#include "math/Vec3.h"
#include "physics/PhysicsMember.h"

struct BodyEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };

namespace RigidbodyConstraints {
constexpr unsigned None = 0;
constexpr unsigned FreezePositionX = 1u << 1;
constexpr unsigned FreezePositionY = 1u << 2;
constexpr unsigned FreezePositionZ = 1u << 3;
constexpr unsigned FreezeRotationX = 1u << 4;
constexpr unsigned FreezeRotationY = 1u << 5;
constexpr unsigned FreezeRotationZ = 1u << 6;
constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A body moved by the physics world. Dynamic bodies write their pose back to their object after
// every step; kinematic ones follow their object. Colliders on this object and on children without
// a body of their own make up its shape. Forces of every mode are gathered and applied at the next
// step; velocities take effect at once. Angular velocities are in radians per second.
class RigidBody : public PhysicsMember<RigidBody, BodyEntry> {
public:
    float mass() const { return bodyMass; }
    void SetMass(float m);
    float drag() const { return linearDrag; }
    void SetDrag(float d);
    float angularDrag() const { return spinDrag; }
    void SetAngularDrag(float d);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool on);
    RigidbodyInterpolation interpolation() const { return interp; }
    void SetInterpolation(RigidbodyInterpolation mode) { interp = mode; }
    unsigned constraints() const { return freeze; }
    void SetConstraints(unsigned flags);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    // Local to the object; by default the middle of the colliders.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    struct Pending {
        Vec3 force, impulse, torque, angularImpulse, angularVelocityChange;
        bool any = false;
    };
    void Touch();

    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float spinDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    RigidbodyInterpolation interp = RigidbodyInterpolation::None;
    unsigned freeze = 0;
    bool customCenter = false;
    Vec3 customCenterOfMass;
    Vec3 storedVelocity;
    Vec3 storedAngularVelocity;
    Pending pending;
};
