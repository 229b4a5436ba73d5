#include <algorithm>

#include "physics/Collider.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/SceneObject.h"

namespace {
constexpr int kOptimizePassesPerStatic = 4;
constexpr int kMaxOptimizePasses = 1024;

int DepthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

// Takes the entries queued so far (building one may queue more for the next round) and builds each.
template <class Entry, class Build>
bool Drain(std::vector<Entry*>& queue, Build&& build) {
    if (queue.empty()) return false;
    auto entries = std::move(queue);
    queue.clear();
    for (Entry* e : entries) {
        e->pending = false;
        build(*e);
    }
    return true;
}
}  // namespace

void PhysicsWorldImpl::Flush() {
    bool rebuilt = false;
    while (!pendingColliders.empty() || !pendingBodies.empty()) {
        Drain(pendingColliders, [this](ColliderEntry& c) { BindCollider(c); });
        rebuilt |= Drain(pendingBodies, [this](BodyEntry& b) { RebuildBody(b); });
    }
    // Joints and vehicles wait for their bodies.
    if (rebuilt) {
        joints.ForEach([this](JointEntry& j) {
            if (!j.constraint) QueueJoint(j);
        });
        vehicles.ForEach([this](VehicleEntry& v) {
            if (!v.vehicle) QueueVehicle(v);
        });
    }
    if (orderDirty) {
        for (BodyEntry* b : bodyOrder)
            b->depth = DepthOf(b->sceneObject());
        std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                         [](BodyEntry* a, BodyEntry* b) { return a->depth < b->depth; });
        orderDirty = false;
    }
    // Thousands of static colliders added one by one leave a lopsided tree; rays feel it. A whole
    // rebuild costs milliseconds once the city has thousands, so each batch pays a few passes of
    // the incremental kind per collider it added, and the world's steps carry on from there.
    if (staticsSinceOptimize > 0) {
        const int passes = std::min(kMaxOptimizePasses, kOptimizePassesPerStatic * staticsSinceOptimize);
        for (btDbvtBroadphase* b : {&broadphase, &twinBroadphase})
            for (btDbvt& set : b->m_sets)
                set.optimizeIncremental(passes);
        staticsSinceOptimize = 0;
    }
    Drain(pendingJoints, [this](JointEntry& j) { BuildJoint(j); });
    Drain(pendingVehicles, [this](VehicleEntry& v) { BuildVehicle(v); });
}

BodyEntry* PhysicsWorldImpl::FindBody(const Collider& c) const {
    for (const SceneObject* o = &c.sceneObject(); o; o = o->Parent())
        for (RigidBody* rb : o->GetComponents<RigidBody>())
            if (rb->entry) return rb->entry;
    return nullptr;
}

void PhysicsWorldImpl::Detach(ColliderEntry& e) {
    if (e.object) RemoveStandalone(e);
    if (BodyEntry* b = e.body) {
        if (std::erase(b->parts, &e) > 0) QueueBody(*b);
        std::erase(b->triggers, &e);
    }
    e.body = nullptr;
    e.tag.body = nullptr;
    e.shape.reset();
    e.queryShape.reset();
    e.triangles.reset();
}

void PhysicsWorldImpl::BindCollider(ColliderEntry& e) {
    Detach(e);
    BodyEntry* body = e.collider->StandsAlone() ? nullptr : FindBody(*e.collider);
    bool partOfBody = body && !e.collider->isTrigger();
    if (!BuildShape(e, partOfBody)) return;
    e.body = body;
    e.tag.body = body;
    e.tag.trigger = e.collider->isTrigger();
    if (partOfBody) {
        body->parts.push_back(&e);
        QueueBody(*body);
        return;
    }
    if (body) body->triggers.push_back(&e);
    AddStandalone(e);
}
