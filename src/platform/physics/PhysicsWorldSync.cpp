/*
 * Carries poses between the scene and Bullet in both directions, with transform version numbers
 * telling who moved what. Before a step, an object whose version differs from the remembered one
 * is pushed into Bullet. After it, WriteBack writes simulated poses to the scene and remembers the
 * new version, so that its own writes do not come back as moves by the game. Interpolate does the
 * same for the poses it shows between steps.
 */
#include <cmath>

#include "physics/Collider.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/SceneObject.h"

// The world follows what the game moved since the last step; after a step, the game follows the
// bodies the world moved.

void PhysicsWorldImpl::SyncFromScene() {
    SyncStandalone();
    SyncBodies();
    Flush();
}

void PhysicsWorldImpl::SyncStandalone() {
    for (size_t i = 0; i < standalone.size(); ++i) {
        Watch& w = watches[i];
        if (w.transform->version() == w.version) continue;
        w.version = w.transform->version();
        ColliderEntry* e = standalone[i];
        const Transform& t = *w.transform;
        // Size is baked into the shape, so a change of scale cannot be handled by moving the
        // object.
        if (!(AbsScale(t.lossyScale()) == e->scale)) {
            QueueCollider(*e);
            continue;
        }
        Pose p = ColliderPose(*e);
        e->object->setWorldTransform(ToBt(p.position, p.rotation));
        world.updateSingleAabb(e->object.get());
        if (e->queryObject) {
            e->queryObject->setWorldTransform(e->object->getWorldTransform());
            twins.updateSingleAabb(e->queryObject.get());
        }
        grid.Update(e->gridItem);
    }
}

void PhysicsWorldImpl::SyncBodies() {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld) continue;
        if (SyncParts(*b)) UpdateCompound(*b);
        const Transform& t = b->sceneObject().transform();
        if (t.version() == b->version) continue;
        b->version = t.version();
        SetBodyPose(*b, BodyPose(*b), b->Dynamic());
    }
}

bool PhysicsWorldImpl::SyncParts(BodyEntry& b) {
    bool moved = false;
    for (ColliderEntry* part : b.parts) {
        if (&part->sceneObject() == &b.sceneObject()) continue;
        Pose pose = BodyPose(b), pp = ColliderPose(*part);
        Quat inv = Quat::Inverse(pose.rotation);
        btTransform local = ToBt(inv * (pp.position - pose.position), (inv * pp.rotation).Normalized());
        // The tolerances are 0.0001 units and about half a degree; fabs is there because q and -q
        // are the same rotation. partPose stays as it was on a skip, so slow drift adds up until
        // it counts as a move.
        if ((local.getOrigin() - part->partPose.getOrigin()).length2() < 1e-8f &&
            std::fabs(local.getRotation().dot(part->partPose.getRotation())) > 0.99999f)
            continue;
        part->partPose = local;
        moved = true;
    }
    return moved;
}

void PhysicsWorldImpl::UpdateCompound(BodyEntry& b) {
    const int count = static_cast<int>(b.parts.size());
    for (int i = 0; i < count; ++i) {
        btTransform child = b.parts[i]->partPose;
        // Part poses are relative to the body's pose, compound children to its centre of mass.
        // Only the last update recomputes the compound's bounds.
        child.setOrigin(child.getOrigin() - ToBt(b.com));
        b.compound->updateChildTransform(i, child, i + 1 == count);
    }
    if (b.gridItem.placed) grid.Update(b.gridItem);
}

void PhysicsWorldImpl::WriteBack() {
    for (BodyEntry* b : bodyOrder) {
        // A body that fell asleep during this step still gets its final pose.
        if (!b->inWorld || !b->Dynamic() || !(b->rb->isActive() || b->awakeBeforeStep)) continue;
        const btTransform& t = b->rb->getWorldTransform();
        Quat r = FromBt(t.getRotation());
        // Undoes the centre-of-mass offset: with com (0, 0.5, 0), no rotation and Bullet's origin
        // at (3, 1, 0), the pose lands at (3, 0.5, 0).
        Pose p{FromBt(t.getOrigin()) - r * b->com, r};
        b->previous = b->current;
        b->current = p;
        b->sceneObject().transform().SetPositionAndRotation(p.position, p.rotation);
        b->version = b->sceneObject().transform().version();
        if (b->gridItem.placed) grid.Update(b->gridItem);
    }
}

void PhysicsWorldImpl::Interpolate(float alpha) {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld || !b->Dynamic() || b->body->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        Transform& t = b->sceneObject().transform();
        if (t.version() != b->version) continue;  // moved by the game since the step: leave it
        t.SetPositionAndRotation(Vec3::Lerp(b->previous.position, b->current.position, alpha),
                                 Quat::Slerp(b->previous.rotation, b->current.rotation, alpha));
        b->version = t.version();
    }
}
