#include "physics/Collider.h"
#include "physics/PhysicsWorldImpl.h"
#include "scene/SceneObject.h"

// Colliders with a collision object of their own: still ones (the city), moving ones (characters,
// triggers riding on a body).

Pose PhysicsWorldImpl::ColliderPose(const ColliderEntry& e) const {
    const Transform& t = e.sceneObject().transform();
    return {t.TransformPoint(e.collider->Shape().center), t.rotation()};
}

void PhysicsWorldImpl::AddStandalone(ColliderEntry& e) {
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(&e.tag);
    Pose p = ColliderPose(e);
    e.object->setWorldTransform(ToBt(p.position, p.rotation));
    int flags = 0;
    if (e.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bool moving = e.collider->StandsAlone() || e.body;
    e.tag.kind = ObjectKind::Static;
    if (e.collider->StandsAlone()) e.tag.kind = ObjectKind::Kinematic;
    if (e.body) e.tag.kind = e.body->tag.kind;
    if (moving) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, the world leaves its bounds alone every step; moving it updates them.
        e.object->setActivationState(ISLAND_SLEEPING);
    }
    e.object->setCollisionFlags(flags);
    e.tag.still = !moving;
    if (e.tag.still)
        AddStill(*e.object);
    else
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    e.tag.hasQueryTwin = e.queryShape != nullptr;
    if (e.queryShape) AddQueryTwin(e, flags);
    // Rays meet boxes exactly, large ones too, so the grid holds the box rather than its twin.
    e.gridItem.object = e.object.get();
    grid.Place(e.gridItem);
    e.standaloneSlot = standalone.size();
    standalone.push_back(&e);
    const Transform& t = e.sceneObject().transform();
    watches.push_back({&t, t.version()});
    if (!moving) ++staticsSinceOptimize;
}

void PhysicsWorldImpl::AddQueryTwin(ColliderEntry& e, int flags) {
    e.queryTag = e.tag;
    e.queryTag.hasQueryTwin = false;
    e.queryTag.queryOnly = true;
    e.queryObject = std::make_unique<btCollisionObject>();
    e.queryObject->setCollisionShape(e.queryShape.get());
    e.queryObject->setUserPointer(&e.queryTag);
    e.queryObject->setWorldTransform(e.object->getWorldTransform());
    e.queryObject->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.queryObject->setActivationState(e.object->getActivationState());
    twins.addCollisionObject(e.queryObject.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

// Still colliders (the city's blocks, the road) go into the broadphase alone, not into the world's
// list of objects: the library walks that list several times a step (bounds, islands, activation)
// and thousands of blocks that never move would lengthen every walk. Pairs, rays, sweeps and
// contact tests all reach them through the broadphase.
void PhysicsWorldImpl::AddStill(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                 btBroadphaseProxy::DefaultFilter,
                                                 btBroadphaseProxy::AllFilter, &dispatcher));
}

void PhysicsWorldImpl::RemoveObject(ColliderEntry& e) {
    btCollisionObject& o = *e.object;
    if (!e.tag.still) return world.removeCollisionObject(&o);
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        o.setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorldImpl::MarkSynced(const ColliderEntry& e) {
    if (e.standaloneSlot < watches.size())
        watches[e.standaloneSlot].version = watches[e.standaloneSlot].transform->version();
}

void PhysicsWorldImpl::RemoveStandalone(ColliderEntry& e) {
    grid.Remove(e.gridItem);
    RemoveObject(e);
    e.object.reset();
    if (e.queryObject) twins.removeCollisionObject(e.queryObject.get());
    e.queryObject.reset();
    if (e.standaloneSlot < standalone.size()) {
        ColliderEntry* last = standalone.back();
        standalone[e.standaloneSlot] = last;
        watches[e.standaloneSlot] = watches.back();
        last->standaloneSlot = e.standaloneSlot;
        standalone.pop_back();
        watches.pop_back();
    }
    e.standaloneSlot = SIZE_MAX;
}

