#include "physics/CharacterCollider.h"

#include <cmath>

#include "physics/PhysicsWorldImpl.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace {
struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const ObjectTag* own, const btVector3& dir) : self(own), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return tag && tag != self && tag->solid && !tag->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule is leaving do not stop it.
        if (n.dot(direction) >= 0.0f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n.normalized();
        hit = true;
        return m_closestHitFraction;
    }

    const ObjectTag* self;
    btVector3 direction;
    btVector3 normal{0, 1, 0};
    bool hit = false;
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    explicit Penetrations(const btCollisionObject* own) : self(own) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return tag && tag->solid && !tag->trigger;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= 0.0f) return 0;
        btVector3 n = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push += n * depth;
        return 0;
    }

    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
};
}  // namespace

void CharacterCollider::SetRadius(float r) {
    capRadius = r;
    MarkShapeChanged();
}

void CharacterCollider::SetHeight(float h) {
    capHeight = h;
    MarkShapeChanged();
}

void CharacterCollider::SetCenter(const Vec3& c) {
    capCenter = c;
    MarkShapeChanged();
}

ColliderShape CharacterCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = capRadius;
    s.height = capHeight;
    s.direction = 1;
    s.center = capCenter;
    return s;
}

bool CharacterCollider::Cast(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) {
    ColliderEntry* e = EntryOf(*this);
    if (!e || !e->object || (to - from).SqrMagnitude() < 1e-12f) return false;
    auto* shape = static_cast<btConvexShape*>(e->shape.get());
    btTransform a(btQuaternion::getIdentity(), ToBt(from + capCenter));
    btTransform b(btQuaternion::getIdentity(), ToBt(to + capCenter));
    CapsuleSweep cb(&e->tag, ToBt(to - from));
    world->impl().world.convexSweepTest(shape, a, b, cb);
    if (!cb.hit) return false;
    fraction = cb.m_closestHitFraction;
    normal = FromBt(cb.normal);
    return true;
}

Vec3 CharacterCollider::Depenetrate(const Vec3& at) {
    ColliderEntry* e = EntryOf(*this);
    Vec3 p = at;
    for (int i = 0; i < 4; ++i) {
        e->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p + capCenter)));
        Penetrations cb(e->object.get());
        world->impl().world.contactTest(e->object.get(), cb);
        if (cb.push.length2() < 1e-10f) break;
        p += FromBt(cb.push);
    }
    return p;
}

Vec3 CharacterCollider::Slide(const Vec3& from, const Vec3& motion, int iterations) {
    Vec3 p = from;
    Vec3 remaining = motion;
    float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    for (int i = 0; i < iterations && remaining.SqrMagnitude() > 1e-10f; ++i) {
        Vec3 target = p + remaining;
        float f = 1.0f;
        Vec3 n;
        if (!Cast(p, target, f, n)) return target;
        float length = remaining.Magnitude();
        float travel = std::max(0.0f, f * length - skinWidth);
        p += remaining / length * travel;
        if (n.y > cosLimit) flags |= Below;
        else if (n.y < -0.5f) flags |= Above;
        else flags |= Sides;
        // Walls take away only the part of the motion that pushes into them.
        if (n.y <= cosLimit && n.y >= -0.5f) n = Vec3(n.x, 0, n.z).Normalized();
        Vec3 leftover = target - p;
        remaining = leftover - n * Vec3::Dot(leftover, n);
    }
    return p;
}

unsigned CharacterCollider::Move(const Vec3& motion) {
    flags = None;
    if (!world || !EntryOf(*this)) return flags;
    world->impl().Flush();
    ColliderEntry* e = EntryOf(*this);
    if (!e || !e->object) return flags;
    Transform& t = transform();
    Vec3 start = t.position();
    Vec3 p = Depenetrate(start);
    float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);

    Vec3 horizontal(motion.x, 0, motion.z);
    float lift = 0.0f;
    if (horizontal.SqrMagnitude() > 1e-12f && stepOffset > 0.0f) {
        float f = 1.0f;
        Vec3 n;
        Vec3 up = Vec3::up() * stepOffset;
        lift = Cast(p, p + up, f, n) ? std::max(0.0f, f * stepOffset - skinWidth) : stepOffset;
        p.y += lift;
    }
    if (motion.y > 0.0f) p = Slide(p, Vec3(0, motion.y, 0), 1);
    p = Slide(p, horizontal, 4);

    // Back down by what was lifted and what was asked for, and feel a little below for the ground.
    float down = lift + std::max(0.0f, -motion.y);
    float probe = down + 2.0f * skinWidth + 0.01f;
    float f = 1.0f;
    Vec3 n;
    grounded = false;
    if (Cast(p, p - Vec3::up() * probe, f, n)) {
        float hitAt = f * probe;
        p.y -= std::min(down, std::max(0.0f, hitAt - skinWidth));
        grounded = n.y > cosLimit;
        if (grounded) flags |= Below;
    } else {
        p.y -= down;
    }

    float dt = Time::deltaTime > 0.0f ? Time::deltaTime : Time::fixedDeltaTime;
    lastVelocity = (p - start) / dt;
    t.SetPosition(p);
    e->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p + capCenter)));
    world->impl().world.updateSingleAabb(e->object.get());
    e->version = t.version();
    return flags;
}
