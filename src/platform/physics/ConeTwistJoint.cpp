#include "physics/ConeTwistJoint.h"

#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"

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
    if (!world) return;
    auto& joints = world->impl().joints;
    auto it = joints.find(this);
    if (it == joints.end()) return;
    world->impl().DropJoint(*it->second);
    world->impl().QueueJoint(*it->second);
}

void ConeTwistJoint::OnEnable() {
    scene().GetSystem<PhysicsWorld>().Add(*this);
}

void ConeTwistJoint::OnDisable() {
    if (world) world->Remove(*this);
}

void ConeTwistJoint::OnDestroy() {
    if (world) world->Remove(*this);
}

void PhysicsWorld::Add(ConeTwistJoint& j) {
    if (p->joints.count(&j)) return;
    auto e = std::make_unique<JointEntry>();
    e->joint = &j;
    j.world = this;
    p->QueueJoint(*e);
    p->joints.emplace(&j, std::move(e));
}

void PhysicsWorld::Remove(ConeTwistJoint& j) {
    auto it = p->joints.find(&j);
    if (it == p->joints.end()) return;
    p->DropJoint(*it->second);
    std::erase(p->pendingJoints, it->second.get());
    p->joints.erase(it);
}

void PhysicsWorldImpl::DropJoint(JointEntry& j) {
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
    if (!own || !own->entry || !own->entry->inWorld) return;
    if (other && (!other->entry || !other->entry->inWorld)) return;
    const Transform& t = joint.transform();
    Vec3 axis = t.TransformDirection(joint.axis()).Normalized();
    if (axis == Vec3::zero()) axis = t.right();
    btVector3 xAxis(1, 0, 0), target = ToBt(axis);
    btQuaternion turn = shortestArcQuatNormalize2(xAxis, target);
    btTransform frame(turn, ToBt(t.TransformPoint(joint.anchor())));
    BodyEntry* a = own->entry;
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
    world.addConstraint(c.get(), true);
    j.constraint = std::move(c);
}
