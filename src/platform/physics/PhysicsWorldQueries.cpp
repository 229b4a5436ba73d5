#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"

namespace {
// A cast that starts touching or inside a collider passes through it.
constexpr float StartFraction = 1e-6f;

struct QueryFilter {
    uint32_t mask;
    bool triggers;

    bool Object(const btCollisionObject* o) const {
        const ObjectTag* tag = TagOf(o);
        if (!QueriesSee(tag)) return false;
        return !tag->collider || QueryAccepts(*tag->collider, mask, triggers);
    }
};

RaycastHit MakeHit(ColliderEntry& e, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider = e.collider;
    h.rigidbody = e.body ? e.body->body : nullptr;
    h.point = FromBt(point);
    h.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance = distance;
    return h;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(PhysicsWorldImpl& w, QueryFilter f, const btVector3& a, const btVector3& b, bool all)
        : world(w), filter(f), from(a), to(b), collectAll(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        bool box = o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const ObjectTag* tag = TagOf(o);
        // A large box's triangle twin serves sweeps; rays test the box itself exactly.
        if (box && tag && tag->hasQueryTwin) {
            if (!QueryAccepts(*tag->collider, filter.mask, filter.triggers)) return false;
        } else if (!filter.Object(o)) {
            return false;
        }
        if (!box) return true;
        // Boxes, the city's commonest shape, are met exactly and far faster than the general cast.
        const_cast<RayCollector*>(this)->HitBox(*o);
        return false;
    }

    void HitBox(const btCollisionObject& o) {
        const btTransform& t = o.getWorldTransform();
        btTransform inv = t.inverse();
        btVector3 a = inv * from, d = inv * to - a;
        btVector3 h = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
        float enter = 0.0f, leave = 1.0f, sign = 0.0f;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -h[i] || a[i] > h[i]) return;
                continue;
            }
            float t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
            float s = d[i] > 0.0f ? -1.0f : 1.0f;
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1, axis = i, sign = s;
            leave = std::min(leave, t2);
            if (enter > leave) return;
        }
        if (axis < 0 || enter <= StartFraction || (!collectAll && enter >= m_closestHitFraction)) return;
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        ColliderEntry* e = world.PartOf(&o, 0);
        if (!e) return;
        hits.push_back(MakeHit(*e, from.lerp(to, enter), t.getBasis() * local, enter * (to - from).length()));
        m_collisionObject = &o;
        if (!collectAll) m_closestHitFraction = enter;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* e = world.PartOf(r.m_collisionObject, child);
        if (!e || !QueryAccepts(*e, filter.mask, filter.triggers)) return m_closestHitFraction;
        if (r.m_hitFraction <= StartFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float length = (to - from).length();
        hits.push_back(MakeHit(*e, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length));
        m_collisionObject = r.m_collisionObject;
        if (!collectAll) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    PhysicsWorldImpl& world;
    QueryFilter filter;
    btVector3 from, to;
    bool collectAll;
    std::vector<RaycastHit> hits;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(PhysicsWorldImpl& w, QueryFilter f, float len) : world(w), filter(f), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Object(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* e = world.PartOf(r.m_hitCollisionObject, child);
        if (!e || !QueryAccepts(*e, filter.mask, filter.triggers)) return m_closestHitFraction;
        if (r.m_hitFraction <= StartFraction || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        hit = MakeHit(*e, r.m_hitPointLocal, n, r.m_hitFraction * length);
        found = true;
        return m_closestHitFraction;
    }

    PhysicsWorldImpl& world;
    QueryFilter filter;
    float length;
    RaycastHit hit;
    bool found = false;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(PhysicsWorldImpl& w, QueryFilter f) : world(w), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!ContactsSee(tag)) return false;
        return !tag->collider || QueryAccepts(*tag->collider, filter.mask, filter.triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObjectWrapper* other = TagOf(a->getCollisionObject()) ? a : b;
        int child = other == a ? indexA : indexB;
        ColliderEntry* e = world.PartOf(other->getCollisionObject(), child);
        if (e && QueryAccepts(*e, filter.mask, filter.triggers) &&
            std::find(found.begin(), found.end(), e->collider) == found.end())
            found.push_back(e->collider);
        return 0;
    }

    PhysicsWorldImpl& world;
    QueryFilter filter;
    std::vector<Collider*> found;
};

float QueryLength(float maxDistance) {
    return std::min(std::max(maxDistance, 0.0f), Physics::MaxQueryDistance);
}
}  // namespace

bool QueryAccepts(const ColliderEntry& e, uint32_t mask, bool triggers) {
    if (!triggers && e.collider->isTrigger()) return false;
    int layer = e.sceneObject().layer;
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

ColliderEntry* PhysicsWorldImpl::PartOf(const btCollisionObject* o, int childIndex) const {
    ObjectTag* tag = TagOf(o);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body || tag->body->parts.empty()) return nullptr;
    const auto& parts = tag->body->parts;
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) childIndex = 0;
    return parts[childIndex];
}

namespace {
// Tries every object the grid files under the ray, nearest cells first; a closest-hit ray stops
// once its best hit lies within the cells already searched.
void CastThroughGrid(PhysicsWorldImpl& w, RayCollector& cb, float length, bool all) {
    const uint32_t stamp = w.grid.NextStamp();
    const btTransform from(btQuaternion::getIdentity(), cb.from), to(btQuaternion::getIdentity(), cb.to);
    auto test = [&](GridItem* item) {
        if (item->stamp == stamp) return;
        item->stamp = stamp;
        btCollisionObject* o = item->object;
        if (!cb.needsCollision(o->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    };
    for (GridItem* item : w.grid.Oversized())
        test(item);
    btVector3 dir = (cb.to - cb.from) / length;
    w.grid.Walk(cb.from, dir, length, [&](const std::vector<GridItem*>& items, float, float leave) {
        for (GridItem* item : items)
            test(item);
        return all || cb.hits.empty() || cb.m_closestHitFraction * length > leave;
    });
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3::zero() || length <= 0.0f) return false;
    p->Flush();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide}, from, to, false);
    CastThroughGrid(*p, cb, length, false);
    if (cb.hits.empty()) return false;
    auto nearest =
        std::min_element(cb.hits.begin(), cb.hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (hit) *hit = *nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t mask, QueryTriggerInteraction triggers) {
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3::zero() || length <= 0.0f) return {};
    p->Flush();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide}, from, to, true);
    CastThroughGrid(*p, cb, length, true);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(cb.hits);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              uint32_t mask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    Vec3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir == Vec3::zero() || length <= 0.0f || radius <= 0.0f) return false;
    p->Flush();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide}, length);
    p->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) *hit = cb.hit;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                                   QueryTriggerInteraction triggers) {
    if (radius <= 0.0f) return {};
    p->Flush();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide});
    p->world.contactTest(&probe, cb);
    return std::move(cb.found);
}
