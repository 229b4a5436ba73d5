/*
 * Ties components to their entries in the world and queues those entries for building. Joining
 * links component and entry both ways, and a null `entry` marks a component that is not
 * registered, which makes a repeated add or remove do nothing. Removal first takes down what was
 * built, then frees the entry. Bodies affect the most: adding one requeues the colliders below it,
 * and removing one sends its colliders, joints and vehicle back to their queues.
 */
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
Entry& PhysicsWorldImpl::Join(EntryList<Entry>& list, Member& member, Member* Entry::*backPointer,
                              PhysicsWorld& owner) {
    Entry& entry = list.Add(std::make_unique<Entry>());
    entry.*backPointer = &member;
    member.entry = &entry;
    member.world = &owner;
    return entry;
}

template <class Entry, class Member>
void PhysicsWorldImpl::Leave(EntryList<Entry>& list, std::vector<Entry*>& queue, Member& member) {
    // Erasing from the list destroys the entry, so the queue's bare pointer and the component's
    // own must be gone before that.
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
    ColliderEntry& e = Join(colliders, c, &ColliderEntry::collider, owner);
    // Only one tag pointer is set, here or in `AddBody`; `PartOf` tells a collider's own object
    // from a body's by it.
    e.tag.collider = &e;
    QueueCollider(e);
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    if (!c.entry) return;
    ColliderEntry& e = *c.entry;
    // Both calls need the entry alive, so `Leave` comes last.
    Detach(e);
    ForgetPairs(e);
    Leave(colliders, pendingColliders, c);
}

void PhysicsWorldImpl::QueueCollider(ColliderEntry& e) {
    Enqueue(pendingColliders, e);
}

void PhysicsWorldImpl::AddBody(RigidBody& rb, PhysicsWorld& owner) {
    if (rb.entry) return;
    BodyEntry& b = Join(bodies, rb, &BodyEntry::body, owner);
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
    // The velocities are saved in the component, as the rigid body goes away with its entry. If
    // none was built, the values stored earlier stand.
    rb.storedVelocity = b.rb ? FromBt(b.rb->getLinearVelocity()) : rb.storedVelocity;
    rb.storedAngularVelocity = b.rb ? FromBt(b.rb->getAngularVelocity()) : rb.storedAngularVelocity;
    // Constraints and vehicles refer to the rigid body, so they are taken down while it still
    // exists.
    ReleaseDependents(b);
    // Its colliders wait to be bound again, to a body further up or as static ones.
    std::vector<ColliderEntry*> loose(b.parts);
    // Parts and triggers are gathered into a separate list, so the loop holds whatever `Detach`
    // does to the body's own lists.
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
    // Walks a copy, because `DropJoint` erases the joint from `b.joints` during the loop.
    for (JointEntry* j : std::vector<JointEntry*>(b.joints))
        RebuildJoint(*j);
}

void PhysicsWorldImpl::QueueJoint(JointEntry& e) {
    Enqueue(pendingJoints, e);
}
void PhysicsWorldImpl::QueueVehicle(VehicleEntry& e) {
    Enqueue(pendingVehicles, e);
}

void PhysicsWorldImpl::RebuildJoint(JointEntry& e) {
    DropJoint(e);
    QueueJoint(e);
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
    // Only queued here: the constraint needs its bodies in the world, and they may not be there
    // yet.
    if (!j.entry) p->QueueJoint(PhysicsWorldImpl::Join(p->joints, j, &JointEntry::joint, *this));
}
void PhysicsWorld::Remove(ConeTwistJoint& j) {
    if (!j.entry) return;
    // The bodies' joint lists point at this entry, so it is unlinked from them before being freed.
    p->DropJoint(*j.entry);
    PhysicsWorldImpl::Leave(p->joints, p->pendingJoints, j);
}
void PhysicsWorld::Add(WheeledVehicleController& v) {
    if (!v.entry) p->QueueVehicle(PhysicsWorldImpl::Join(p->vehicles, v, &VehicleEntry::controller, *this));
}
void PhysicsWorld::Remove(WheeledVehicleController& v) {
    if (!v.entry) return;
    p->DropVehicle(*v.entry);
    PhysicsWorldImpl::Leave(p->vehicles, p->pendingVehicles, v);
}
