/*
 * Each setter stores its new value and then has the whole joint built again from the current
 * fields.
 */
#include "physics/ConeTwistJoint.h"

#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"

void ConeTwistJoint::SetConnectedBody(RigidBody* body) {
    connected.Reset(body);
    Rebuild();
}

void ConeTwistJoint::SetAnchor(const Vec3& a) {
    localAnchor = a;
    Rebuild();
}

void ConeTwistJoint::SetAxis(const Vec3& a) {
    localAxis = a;
    Rebuild();
}

void ConeTwistJoint::SetLimits(float swingSpan1Degrees, float swingSpan2Degrees, float twistSpanDegrees) {
    swing1 = swingSpan1Degrees;
    swing2 = swingSpan2Degrees;
    twist = twistSpanDegrees;
    Rebuild();
}

void ConeTwistJoint::Rebuild() {
    // Before the joint is registered there is no entry to rebuild, so setters just leave their
    // values in the fields.
    if (world && entry) world->impl().RebuildJoint(*entry);
}
