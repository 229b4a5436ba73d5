/*
 * Moves an upright capsule by sweeping it through the Bullet world instead of applying forces.
 * Move first pushes it out of overlaps, then lets Attempt lift it, slide it sideways and lower it;
 * Slide and Attempt find obstacles through Cast. The positions passed between these methods are
 * the object's, and capCenter is added only when handing them to Bullet. flags gathers contacts
 * across the slides of a move, while lastHitPoint belongs to the latest successful Cast.
 */
#include "physics/CharacterCollider.h"

#include <cmath>

#include "physics/PhysicsWorldImpl.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace {
// Keeps the nearest hit that opposes the sweep, ignoring triggers and the character's own
// collider.
struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const ObjectTag* own, const btVector3& dir) : self(own), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return QueriesSee(tag) && tag->collider != self->collider && !tag->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet can report the normal in the hit object's space; it must be in world space before
        // it is compared with the sweep direction.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule is leaving do not stop it.
        if (n.dot(direction) >= 0.0f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n.normalized();
        point = r.m_hitPointLocal;
        hit = true;
        return m_closestHitFraction;
    }

    const ObjectTag* self;
    btVector3 direction;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    explicit Penetrations(const btCollisionObject* own) : self(own) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return ContactsSee(tag) && !tag->trigger;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        // A positive distance means the shapes are near each other but do not overlap.
        if (depth <= 0.0f) return 0;
        // Bullet's normal points from B towards A, so it is flipped when the character is B; the
        // push then leads out of the other object.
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

// Returns false when nothing blocks the way or the distance is below about 1e-6, and then leaves
// fraction and normal untouched.
bool CharacterCollider::Cast(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal) {
    ColliderEntry* e = entry;
    if (!e || !e->object || (to - from).SqrMagnitude() < 1e-12f) return false;
    auto* shape = static_cast<btConvexShape*>(e->shape.get());
    btTransform a(btQuaternion::getIdentity(), ToBt(from + capCenter));
    btTransform b(btQuaternion::getIdentity(), ToBt(to + capCenter));
    CapsuleSweep cb(&e->tag, ToBt(to - from));
    world->impl().SweepTest(shape, a, b, cb);
    if (!cb.hit) return false;
    fraction = cb.m_closestHitFraction;
    normal = FromBt(cb.normal);
    lastHitPoint = FromBt(cb.point);
    return true;
}

Vec3 CharacterCollider::Depenetrate(const Vec3& at) {
    ColliderEntry* e = entry;
    Vec3 p = at;
    // Pushing out of one object can push into another, hence up to four rounds. The object is
    // moved each time because the contact test uses its current transform.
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
        // Stops a skin's width short of the obstacle: a motion of 1 hit at fraction 0.5 travels
        // 0.48 with a skin of 0.02.
        float travel = std::max(0.0f, f * length - skinWidth);
        p += remaining / length * travel;
        if (n.y > cosLimit)
            flags |= Below;
        else if (n.y < -0.5f)
            flags |= Above;
        else
            flags |= Sides;
        // Walls take away only the part of the motion that pushes into them.
        if (n.y <= cosLimit && n.y >= -0.5f) n = Vec3(n.x, 0, n.z).Normalized();
        Vec3 leftover = target - p;
        // Removes the part along the normal: a leftover of (1, 0, 1) against a wall facing (-1, 0,
        // 0) becomes (0, 0, 1).
        remaining = leftover - n * Vec3::Dot(leftover, n);
    }
    return p;
}

Vec3 CharacterCollider::Attempt(const Vec3& from, const Vec3& motion, float lift, bool& landed) {
    Vec3 p = from;
    float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    if (lift > 0.0f) {
        float f = 1.0f;
        Vec3 n;
        // Under a low ceiling the lift shrinks to the room there is, and the way down below uses
        // this smaller value.
        lift = Cast(p, p + Vec3::up() * lift, f, n) ? std::max(0.0f, f * lift - skinWidth) : lift;
        p.y += lift;
    }
    if (motion.y > 0.0f) p = Slide(p, Vec3(0, motion.y, 0), 1);
    p = Slide(p, Vec3(motion.x, 0, motion.z), 4);

    // Back down by what was lifted and what was asked for, and feel a little below for the ground.
    float down = lift + std::max(0.0f, -motion.y);
    // With the default skin the probe reaches 0.05 further than the descent, so ground just under
    // the capsule is still noticed.
    float probe = down + 2.0f * skinWidth + 0.01f;
    float f = 1.0f;
    Vec3 n;
    landed = false;
    if (!Cast(p, p - Vec3::up() * probe, f, n)) return p - Vec3::up() * down;
    // On flat ground with a gap of 0.02 and a lift of 0.3, the hit lies 0.32 below; less the skin
    // that is 0.3, the starting height again.
    p.y -= std::min(down, std::max(0.0f, f * probe - skinWidth));
    // Perched on an edge no higher than a step counts as standing: the next move carries it over.
    landed = n.y > cosLimit || (lift > 0.0f && lastHitPoint.y <= from.y + stepOffset + 1e-3f);
    return p;
}

unsigned CharacterCollider::Move(const Vec3& motion) {
    flags = None;
    if (!world || !entry) return flags;
    world->impl().Flush();
    // The entry is read again after the flush, so the steps below use its state from then on.
    ColliderEntry* e = entry;
    if (!e || !e->object) return flags;
    Transform& t = transform();
    Vec3 start = t.position();
    Vec3 base = Depenetrate(start);

    // Try stepping up first; if that leaves the capsule perched on an edge rather than standing on
    // ground, the step was too tall and the move is made at its own height.
    bool horizontal = motion.x * motion.x + motion.z * motion.z > 1e-12f;
    bool landed = false;
    Vec3 p = Attempt(base, motion, horizontal ? stepOffset : 0.0f, landed);
    if (horizontal && stepOffset > 0.0f && !landed) {
        // Contacts of the abandoned attempt must not be reported; the second one also starts from
        // base.
        flags = None;
        p = Attempt(base, motion, 0.0f, landed);
    }
    grounded = landed;
    if (grounded) flags |= Below;

    float dt = Time::deltaTime > 0.0f ? Time::deltaTime : Time::fixedDeltaTime;
    // Measured from the position before depenetration, so being pushed out of an overlap counts as
    // velocity.
    lastVelocity = (p - start) / dt;
    t.SetPosition(p);
    // Depenetrate left the object at a trial position. It is put at the final one, and its box and
    // grid item are refreshed to match.
    e->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p + capCenter)));
    world->impl().world.updateSingleAabb(e->object.get());
    world->impl().grid.Update(e->gridItem);
    world->impl().MarkSynced(*e);
    return flags;
}
