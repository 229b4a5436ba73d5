#pragma once

#include "math/Vec3.h"
#include "physics/PhysicsMember.h"
#include "scene/Ref.h"

class RigidBody;
struct JointEntry;

// Joins the body on its object to `connectedBody` (or to the world) at `anchor`, letting it twist
// about `axis` within ±twistSpan and swing away from it within swingSpan1 and swingSpan2 (degrees).
// The joint holds the two bodies as they stand when it is first built; they do not collide.
class ConeTwistJoint : public PhysicsMember<ConeTwistJoint, JointEntry> {
public:
    RigidBody* connectedBody() const { return connected.get(); }
    void SetConnectedBody(RigidBody* body);
    const Vec3& anchor() const { return localAnchor; }
    void SetAnchor(const Vec3& a);
    const Vec3& axis() const { return localAxis; }
    void SetAxis(const Vec3& a);
    float swingSpan1() const { return swing1; }
    float swingSpan2() const { return swing2; }
    float twistSpan() const { return twist; }
    void SetLimits(float swingSpan1Degrees, float swingSpan2Degrees, float twistSpanDegrees);

private:
    void Rebuild();

    Ref<RigidBody> connected;
    Vec3 localAnchor;
    Vec3 localAxis = Vec3::up();
    float swing1 = 30.0f;
    float swing2 = 30.0f;
    float twist = 20.0f;
};
