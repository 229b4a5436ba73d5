/*
 * Answers raycasts, sphere casts and sphere overlaps. Each query turns away degenerate input,
 * flushes queued changes so that it sees the scene as it now stands, and then hands a collector to
 * the search. Rays walk the grid and meet simple shapes exactly, while sphere casts and overlaps
 * go through the library. The collectors share one scheme: a coarse check on the collision object,
 * then `PartOf` to find the collider that was hit, then `QueryAccepts` on that collider.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/PrimitiveRay.h"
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
        // A body's own object has no single collider, and its parts may differ in layer, so it
        // passes here and the part that is hit gets checked later.
        return !tag->collider || QueryAccepts(*tag->collider, mask, triggers);
    }
};

RaycastHit MakeHit(ColliderEntry& e, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider = e.collider;
    h.rigidbody = e.body ? e.body->body : nullptr;
    h.point = FromBt(point);
    // A normal of nearly zero length is passed on as it is, since normalizing it would divide by
    // about zero.
    h.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance = distance;
    return h;
}

// One ray's search: the nearest hit, or with `collectAll` every hit. Boxes, spheres, capsules and
// bodies made of them are met exactly; other shapes go through the library's general cast.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(PhysicsWorldImpl& w, QueryFilter f, const btVector3& a, const btVector3& b, bool all)
        : world(w), filter(f), from(a), to(b), length((b - a).length()), collectAll(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
    }

    bool Visible(const btCollisionObject& o) const {
        // The grid files a large box rather than its triangle twin, so a twin's owner counts here.
        const ObjectTag* tag = TagOf(&o);
        // `QueriesSee` would be wrong here: it turns away a box that has a twin, and the grid
        // holds that very box.
        if (!tag || !tag->solid) return false;
        return !tag->collider || QueryAccepts(*tag->collider, filter.mask, filter.triggers);
    }

    // The exact tests look at the geometry first and ask whom it belongs to only on a hit, so a
    // ray passing near a block never reads its collider or object.
    void Test(const btCollisionObject& o) {
        const btCollisionShape& shape = *o.getCollisionShape();
        // Child 0 suits both owners: `PartOf` ignores the index for a collider's own object and
        // takes the first part for a body.
        if (IsPrimitive(shape)) return TestPart(o, shape, o.getWorldTransform(), 0);
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE && AllPrimitive(shape)) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                TestPart(o, *compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i),
                         i);
            return;
        }
        // The single-object cast below does no filtering of its own, so hidden objects are turned
        // away before its cost is paid. Its hits come back through `addSingleResult`.
        if (!Visible(o)) return;
        const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&o), &shape,
                                        o.getWorldTransform(), *this);
    }

    // The cast is unchecked, so the caller must have made sure the shape is a compound. An empty
    // one counts as all primitive, and `Test` then finds no child to try.
    static bool AllPrimitive(const btCollisionShape& shape) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!IsPrimitive(*compound.getChildShape(i))) return false;
        return true;
    }

    void TestPart(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose,
                  int child) {
        float fraction;
        btVector3 normal;
        if (RayPrimitive(shape, pose, from, to, fraction, normal) != RayOutcome::Hit) return;
        Report(o, child, fraction, normal);
    }

    void Report(const btCollisionObject& o, int child, float fraction, const btVector3& normal) {
        // With the best hit at 0.25, a closest-hit ray drops anything at 0.25 or beyond, so the
        // first of two equal hits stays. On a ray 100 long, the start threshold ignores hits
        // within 0.0001 of the origin.
        if (fraction <= StartFraction || (!collectAll && fraction >= m_closestHitFraction)) return;
        if (!Visible(o)) return;
        ColliderEntry* e = world.PartOf(&o, child);
        if (!e || !QueryAccepts(*e, filter.mask, filter.triggers)) return;
        // The fraction gives both point and distance: 0.25 of a ray 40 long is a hit 10 from the
        // origin.
        RaycastHit h = MakeHit(*e, from.lerp(to, fraction), normal, fraction * length);
        if (collectAll)
            hits.push_back(h);
        else
            nearest = h;
        found = true;
        m_collisionObject = &o;
        // When collecting all hits the limit stays at its initial 1, because lowering it would cut
        // off the hits farther along.
        if (!collectAll) m_closestHitFraction = fraction;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a body's compound the library passes the child's index in `m_triangleIndex`. On an
        // object with its own collider the number doesn't matter, since `PartOf` ignores it.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Report(*r.m_collisionObject, child, r.m_hitFraction, n);
        // The library shortens the rest of its cast to the fraction returned here.
        return m_closestHitFraction;
    }

    PhysicsWorldImpl& world;
    QueryFilter filter;
    btVector3 from, to;
    float length;
    bool collectAll;
    bool found = false;
    RaycastHit nearest;
    std::vector<RaycastHit> hits;
};

// Keeps the nearest hit of a moving shape. Unlike the ray collector it meets the triangle twins
// instead of the large boxes they stand for, because its filter goes by `QueriesSee`.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(PhysicsWorldImpl& w, QueryFilter f, float len) : world(w), filter(f), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Object(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* e = world.PartOf(r.m_hitCollisionObject, child);
        if (!e || !QueryAccepts(*e, filter.mask, filter.triggers)) return m_closestHitFraction;
        // A rejected hit must leave the limit as it was, or it would hide a valid hit behind it.
        if (r.m_hitFraction <= StartFraction || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, `m_hitPointLocal` holds a world-space point, so it is used without a
        // transform.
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

// Gathers each collider touching the probe once. It goes by `ContactsSee`, so a large box is met
// as the box itself and its twin is skipped.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(PhysicsWorldImpl& w, QueryFilter f) : world(w), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!ContactsSee(tag)) return false;
        return !tag->collider || QueryAccepts(*tag->collider, filter.mask, filter.triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // The library also reports points where the shapes are merely close. A positive distance
        // is a gap; exactly 0 counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe may arrive on either side. It carries no tag, so the tagged side is the
        // world's object, and the child index has to come from that same side.
        const btCollisionObjectWrapper* other = TagOf(a->getCollisionObject()) ? a : b;
        int child = other == a ? indexA : indexB;
        ColliderEntry* e = world.PartOf(other->getCollisionObject(), child);
        // One collider can yield several contact points, hence the search before adding.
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
    // A negative distance becomes 0, which the callers treat as no query, and infinity becomes the
    // maximum.
    return std::min(std::max(maxDistance, 0.0f), Physics::MaxQueryDistance);
}
}  // namespace

bool QueryAccepts(const ColliderEntry& e, uint32_t mask, bool triggers) {
    if (!triggers && e.collider->isTrigger()) return false;
    int layer = e.sceneObject().layer;
    // The range check comes first because shifting by 32 or more, or by a negative count, is
    // undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 doesn't.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Finds the collider behind a hit. For a body the child index is used directly on `parts`, so that
// list must keep the order of the compound's children. An index out of range falls back to the
// first part: with three parts, both -1 and 7 give `parts[0]`. A body without parts gives null.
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
// once its best hit lies within the cells already searched. An object's filed bounds turn most
// of them away before the object itself is looked at.
void CastThroughGrid(PhysicsWorldImpl& w, RayCollector& cb, bool all) {
    RayGrid& grid = w.grid;
    const uint32_t stamp = grid.NextStamp();
    const GridRay ray(cb.from, cb.to);
    auto test = [&](uint32_t index) {
        RayGrid::Slot& slot = grid.SlotAt(index);
        // An object spanning several cells turns up in each of them; the stamp lets this ray test
        // it only once.
        if (slot.stamp == stamp) return;
        slot.stamp = stamp;
        cb.Test(*slot.item->object);
    };
    // Read afresh for each object, so every closer hit tightens the bounds check for those that
    // follow.
    auto until = [&] { return all ? 1.0f : cb.m_closestHitFraction; };
    for (uint32_t index : grid.Oversized()) {
        const RayGrid::Slot& slot = grid.SlotAt(index);
        if (ray.Meets(slot.lo, slot.hi, until())) test(index);
    }
    const float length = cb.length;
    btVector3 dir = (cb.to - cb.from) / length;
    grid.Walk(cb.from, dir, length, [&](const std::vector<RayGrid::Entry>& entries, float, float leave) {
        for (const RayGrid::Entry& e : entries)
            if (ray.Meets(e.lo, e.hi, until())) test(e.slot);
        // True carries on to the next cells. On a ray 100 long with a hit at 0.3, leaving these
        // cells at 25 means something nearer than 30 may still lie ahead; leaving at 40 ends the
        // walk.
        return all || !cb.found || cb.m_closestHitFraction * length > leave;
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
    CastThroughGrid(*p, cb, false);
    if (!cb.found) return false;
    // On a miss the caller's `hit` is left untouched.
    if (hit) *hit = cb.nearest;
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
    CastThroughGrid(*p, cb, true);
    // Hits arrive in the order objects were tried, not by distance. Those at equal distance end up
    // in no particular order.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // `hits` is a member, not a local variable, so without the move it would be copied.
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
    // The reported distance is how far the centre travels: a sphere of radius 1 sent straight at a
    // wall 10 away hits at 9.
    SweepCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide}, length);
    p->SweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) *hit = cb.hit;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                                   QueryTriggerInteraction triggers) {
    if (radius <= 0.0f) return {};
    p->Flush();
    btSphereShape sphere(radius);
    // The probe never joins the world; it and its shape only need to outlive the `contactTest`
    // call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(*p, {mask, triggers == QueryTriggerInteraction::Collide});
    p->world.contactTest(&probe, cb);
    return std::move(cb.found);
}
