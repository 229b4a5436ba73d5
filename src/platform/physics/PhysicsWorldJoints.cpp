/*
 * Builds a joint's cone-twist constraint from the present poses of its bodies, and takes it down
 * again. A built joint is listed with each body it ties, so that a body about to be rebuilt or
 * removed can find it.
 */
#include "physics/ConeTwistJoint.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/SceneObject.h"

void PhysicsWorldImpl::DropJoint(JointEntry& j) {
    // The world keeps a bare pointer, so the constraint leaves it before being destroyed.
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = j.b = nullptr;
}

// The joint frame's x axis is the twist axis; it is fixed in both bodies as they stand now.
void PhysicsWorldImpl::BuildJoint(JointEntry& j) {
    ConeTwistJoint& joint = *j.joint;
    RigidBody* own = joint.sceneObject().GetComponent<RigidBody>();
    RigidBody* other = joint.connectedBody();
    // Returning here leaves nothing half built, as the joint's own state is first touched further
    // down.
    if (!own || !own->entry || !own->entry->inWorld) return;
    if (other && (!other->entry || !other->entry->inWorld)) return;
    const Transform& t = joint.transform();
    Vec3 axis = t.TransformDirection(joint.axis()).Normalized();
    if (axis == Vec3::zero()) axis = t.right();
    btVector3 xAxis(1, 0, 0), target = ToBt(axis);
    btQuaternion turn = shortestArcQuatNormalize2(xAxis, target);
    btTransform frame(turn, ToBt(t.TransformPoint(joint.anchor())));
    BodyEntry* a = own->entry;
    // World frame into body space: for an unrotated body at x = 10, an anchor at x = 12 becomes x
    // = 2.
    btTransform frameA = a->rb->getWorldTransform().inverse() * frame;
    std::unique_ptr<btConeTwistConstraint> c;
    if (other) {
        BodyEntry* b = other->entry;
        btTransform frameB = b->rb->getWorldTransform().inverse() * frame;
        c = std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, frameA, frameB);
        j.b = b;
        b->joints.push_back(&j);
    } else {
        c = std::make_unique<btConeTwistConstraint>(*a->rb, frameA);
    }
    c->setLimit(joint.swingSpan2() * Mathf::Deg2Rad, joint.swingSpan1() * Mathf::Deg2Rad,
                joint.twistSpan() * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
    j.a = a;
    a->joints.push_back(&j);
    // `true` turns off collisions between the two linked bodies.
    world.addConstraint(c.get(), true);
    j.constraint = std::move(c);
}
