/*
 * Keeps a body's settings and passes them to Bullet by two routes. Changes to mass, gravity,
 * kinematic state, constraints or centre of mass are stored and reported to the world through
 * Touch, while damping, velocity and sleep go straight to the live Bullet body. Forces and torques
 * only add up in `pending`. Without a live body, the setters still store their values and the
 * velocity getters answer from the stored ones.
 */
#include "physics/RigidBody.h"

#include "physics/PhysicsWorldImpl.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace {
// Gives the Bullet body only while its entry is in the world; callers take null as the cue to fall
// back on stored values or do nothing.
btRigidBody* Live(BodyEntry* e) {
    return e && e->inWorld ? e->rb.get() : nullptr;
}
}  // namespace

void RigidBody::Touch() {
    if (world) world->BodyChanged(*this);
}

void RigidBody::SetMass(float m) {
    bodyMass = m;
    Touch();
}

void RigidBody::SetDrag(float d) {
    linearDrag = d;
    // Bullet sets both dampings in one call, so the angular one is passed again unchanged.
    if (btRigidBody* rb = Live(entry)) rb->setDamping(DampingForDrag(linearDrag), DampingForDrag(spinDrag));
}

void RigidBody::SetAngularDrag(float d) {
    spinDrag = d;
    if (btRigidBody* rb = Live(entry)) rb->setDamping(DampingForDrag(linearDrag), DampingForDrag(spinDrag));
}

void RigidBody::SetUseGravity(bool on) {
    if (gravity == on) return;
    gravity = on;
    Touch();
}

void RigidBody::SetIsKinematic(bool on) {
    if (kinematic == on) return;
    kinematic = on;
    Touch();
}

void RigidBody::SetConstraints(unsigned flags) {
    freeze = flags;
    Touch();
}

Vec3 RigidBody::velocity() const {
    btRigidBody* rb = Live(entry);
    return rb ? FromBt(rb->getLinearVelocity()) : storedVelocity;
}

void RigidBody::SetVelocity(const Vec3& v) {
    // Stored before the early return, so the value is kept even when there is no live body or the
    // body is kinematic.
    storedVelocity = v;
    btRigidBody* rb = Live(entry);
    if (!rb || kinematic) return;
    rb->setLinearVelocity(ToBt(v));
    // A sleeping body would hold the new velocity without moving. Zero is no reason to wake it.
    if (v.SqrMagnitude() > 0.0f) rb->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    btRigidBody* rb = Live(entry);
    return rb ? FromBt(rb->getAngularVelocity()) : storedAngularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    storedAngularVelocity = w;
    btRigidBody* rb = Live(entry);
    if (!rb || kinematic) return;
    rb->setAngularVelocity(ToBt(w));
    if (w.SqrMagnitude() > 0.0f) rb->activate(true);
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
    btRigidBody* rb = Live(entry);
    if (!rb) return storedVelocity;
    // Bullet wants the point as an offset from the centre of mass, in world axes.
    return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
}

Vec3 RigidBody::centerOfMass() const {
    if (customCenter) return customCenterOfMass;
    if (!entry) return Vec3::zero();
    Vec3 s = transform().lossyScale();
    // Dividing by the object's scale makes the stored centre local: 2 at scale 4 gives 0.5. An
    // axis of zero scale divides by 1 instead.
    return {entry->com.x / (s.x != 0 ? s.x : 1), entry->com.y / (s.y != 0 ? s.y : 1),
            entry->com.z / (s.z != 0 ? s.z : 1)};
}

void RigidBody::SetCenterOfMass(const Vec3& local) {
    customCenter = true;
    customCenterOfMass = local;
    Touch();
}

void RigidBody::ResetCenterOfMass() {
    customCenter = false;
    Touch();
}

Vec3 RigidBody::worldCenterOfMass() const {
    btRigidBody* rb = Live(entry);
    if (rb) return FromBt(rb->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass());
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending.force += force;
            break;
        case ForceMode::Acceleration:
            // Mass times acceleration is a force, so both modes share one sum: 3 at mass 2 adds 6.
            // The mass used is the one set at the time of the call.
            pending.force += force * bodyMass;
            break;
        case ForceMode::Impulse:
            pending.impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending.impulse += force * bodyMass;
            break;
    }
    pending.any = true;
}

void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending.torque += torque;
            break;
        case ForceMode::Impulse:
            pending.angularImpulse += torque;
            break;
        // These two ignore the body's inertia, so they change the angular velocity directly.
        case ForceMode::Acceleration:
            // The acceleration is taken to last one fixed step: 10 rad/s² with a step of 0.02 s
            // adds 0.2 rad/s.
            pending.angularVelocityChange += torque * Time::fixedDeltaTime;
            break;
        case ForceMode::VelocityChange:
            pending.angularVelocityChange += torque;
            break;
    }
    pending.any = true;
}

void RigidBody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    AddForce(force, mode);
    // Measured from the centre of mass, so a force aimed straight through it adds no torque.
    Vec3 arm = position - worldCenterOfMass();
    Vec3 torque = Vec3::Cross(arm, force);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            // AddTorque's own Acceleration mode would ignore the inertia, so the torque is scaled
            // by mass here, as AddForce scaled the force, and sent as a plain Force. The impulse
            // modes below do the same.
            AddTorque(mode == ForceMode::Force ? torque : torque * bodyMass, ForceMode::Force);
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            AddTorque(mode == ForceMode::Impulse ? torque : torque * bodyMass, ForceMode::Impulse);
            break;
    }
}

void RigidBody::WakeUp() {
    if (btRigidBody* rb = Live(entry)) rb->activate(true);
}

void RigidBody::Sleep() {
    btRigidBody* rb = Live(entry);
    if (!rb || kinematic) return;
    // Cleared first, so that the body does not resume its old motion when it wakes.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* rb = Live(entry);
    return rb && !rb->isActive();
}
