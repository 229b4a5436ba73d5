#include <algorithm>

#include "physics/Collider.h"
#include "physics/ConeTwistJoint.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/SceneObject.h"

namespace {
// Queues an entry for the next build, once however often it is asked for.
template <class Entry>
void Enqueue(std::vector<Entry*>& queue, Entry& e) {
    if (e.pending) return;
    e.pending = true;
    queue.push_back(&e);
}
}  // namespace

template <class Entry, class Member>
Entry& PhysicsWorldImpl::Join(EntryList<Entry>& list, Member& member, PhysicsWorld& owner) {
    Entry& entry = list.Add(std::make_unique<Entry>());
    member.entry = &entry;
    member.world = &owner;
    return entry;
}

template <class Entry, class Member>
void PhysicsWorldImpl::Leave(EntryList<Entry>& list, std::vector<Entry*>& queue, Member& member) {
    Entry& entry = *member.entry;
    std::erase(queue, &entry);
    member.entry = nullptr;
    list.Erase(entry);
}

bool PhysicsWorldImpl::Holds(const Collider& c) {
    return c.entry != nullptr;
}

void PhysicsWorldImpl::AddCollider(Collider& c, PhysicsWorld& owner) {
    if (c.entry) return;
    ColliderEntry& e = Join(colliders, c, owner);
    e.collider = &c;
    e.tag.collider = &e;
    QueueCollider(e);
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    if (!c.entry) return;
    ColliderEntry& e = *c.entry;
    Detach(e);
    ForgetPairs(e);
    Leave(colliders, pendingColliders, c);
}

void PhysicsWorldImpl::QueueCollider(ColliderEntry& e) {
    Enqueue(pendingColliders, e);
}

void PhysicsWorldImpl::AddBody(RigidBody& rb, PhysicsWorld& owner) {
    if (rb.entry) return;
    BodyEntry& b = Join(bodies, rb, owner);
    b.body = &rb;
    b.tag.body = &b;
    bodyOrder.push_back(&b);
    orderDirty = true;
    QueueBody(b);
    // Colliders below may have belonged to a body further up, or to none.
    for (Collider* c : rb.sceneObject().GetComponentsInChildren<Collider>())
        if (c->entry) QueueCollider(*c->entry);
}

void PhysicsWorldImpl::RemoveBody(RigidBody& rb) {
    if (!rb.entry) return;
    BodyEntry& b = *rb.entry;
    rb.storedVelocity = b.rb ? FromBt(b.rb->getLinearVelocity()) : rb.storedVelocity;
    rb.storedAngularVelocity = b.rb ? FromBt(b.rb->getAngularVelocity()) : rb.storedAngularVelocity;
    ReleaseDependents(b);
    // Its colliders wait to be bound again, to a body further up or as static ones.
    std::vector<ColliderEntry*> loose(b.parts);
    loose.insert(loose.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderEntry* c : loose) {
        Detach(*c);
        QueueCollider(*c);
    }
    RemoveBodyFromWorld(b);
    std::erase(bodyOrder, &b);
    Leave(bodies, pendingBodies, rb);
}

void PhysicsWorldImpl::QueueBody(BodyEntry& e) {
    Enqueue(pendingBodies, e);
}

void PhysicsWorldImpl::ReleaseDependents(BodyEntry& b) {
    if (VehicleEntry* v = b.vehicle) RebuildVehicle(*v);
    for (JointEntry* j : std::vector<JointEntry*>(b.joints))
        RebuildJoint(*j);
}

void PhysicsWorldImpl::AddJoint(ConeTwistJoint& joint, PhysicsWorld& owner) {
    if (joint.entry) return;
    JointEntry& j = Join(joints, joint, owner);
    j.joint = &joint;
    QueueJoint(j);
}

void PhysicsWorldImpl::RemoveJoint(ConeTwistJoint& joint) {
    if (!joint.entry) return;
    DropJoint(*joint.entry);
    Leave(joints, pendingJoints, joint);
}

void PhysicsWorldImpl::QueueJoint(JointEntry& e) {
    Enqueue(pendingJoints, e);
}

void PhysicsWorldImpl::RebuildJoint(JointEntry& e) {
    DropJoint(e);
    QueueJoint(e);
}

void PhysicsWorldImpl::AddVehicle(WheeledVehicleController& c, PhysicsWorld& owner) {
    if (c.entry) return;
    VehicleEntry& v = Join(vehicles, c, owner);
    v.controller = &c;
    QueueVehicle(v);
}

void PhysicsWorldImpl::RemoveVehicle(WheeledVehicleController& c) {
    if (!c.entry) return;
    DropVehicle(*c.entry);
    Leave(vehicles, pendingVehicles, c);
}

void PhysicsWorldImpl::QueueVehicle(VehicleEntry& e) {
    Enqueue(pendingVehicles, e);
}

void PhysicsWorldImpl::RebuildVehicle(VehicleEntry& e) {
    DropVehicle(e);
    QueueVehicle(e);
}

void PhysicsWorld::Add(Collider& c) {
    p->AddCollider(c, *this);
}
void PhysicsWorld::Remove(Collider& c) {
    p->RemoveCollider(c);
}
void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.entry) p->QueueCollider(*c.entry);
}
void PhysicsWorld::Add(RigidBody& b) {
    p->AddBody(b, *this);
}
void PhysicsWorld::Remove(RigidBody& b) {
    p->RemoveBody(b);
}
void PhysicsWorld::BodyChanged(RigidBody& b) {
    if (b.entry) p->QueueBody(*b.entry);
}
void PhysicsWorld::Add(ConeTwistJoint& j) {
    p->AddJoint(j, *this);
}
void PhysicsWorld::Remove(ConeTwistJoint& j) {
    p->RemoveJoint(j);
}
void PhysicsWorld::Add(WheeledVehicleController& v) {
    p->AddVehicle(v, *this);
}
void PhysicsWorld::Remove(WheeledVehicleController& v) {
    p->RemoveVehicle(v);
}
