/*
 * Works out the world bounds of each collider kind, finds the body a collider belongs to and
 * passes shape changes to the physics world. bounds relies on the subclass's Shape, so it reflects
 * the current dimensions and transform at each call.
 */
#include "physics/Collider.h"

#include <array>
#include <cmath>

#include "geometry/Mesh.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"

namespace {
// Needs at least one point. Starting from the first one keeps the world origin out of the box.
Bounds AroundPoints(const Transform& t, const Vec3* points, size_t count) {
    Vec3 first = t.TransformPoint(points[0]);
    Bounds b(first, Vec3::zero());
    for (size_t i = 1; i < count; ++i)
        b.Encapsulate(t.TransformPoint(points[i]));
    return b;
}

Bounds BoxBounds(const Transform& t, const Vec3& center, const Vec3& size) {
    Vec3 h = size * 0.5f;
    std::array<Vec3, 8> corners;
    // The three bits of i choose the signs: 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners[i] = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    return AroundPoints(t, corners.data(), corners.size());
}

float MaxAbs(const Vec3& v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}
}  // namespace

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    // Without a world there is nobody to tell.
    if (world) world->ShapeChanged(*this);
}

// The search starts at the collider's own object and climbs, so the nearest active body wins and
// disabled ones are passed over.
RigidBody* Collider::attachedRigidbody() const {
    if (StandsAlone()) return nullptr;
    for (const SceneObject* o = &sceneObject(); o; o = o->Parent())
        for (RigidBody* rb : o->GetComponents<RigidBody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    ColliderShape s = Shape();
    Vec3 scale = t.lossyScale();
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return BoxBounds(t, s.center, s.size);
        case ColliderShape::Kind::Sphere: {
            // The largest scale wins: radius 0.5 under scale (1, 2, 3) becomes 1.5.
            float r = s.radius * MaxAbs(scale);
            return Bounds(t.TransformPoint(s.center), Vec3(r, r, r) * 2.0f);
        }
        case ColliderShape::Kind::Capsule: {
            Vec3 axis;
            axis[s.direction] = 1.0f;
            float r = s.radius * MaxAbs(scale);
            // Distance from the centre to each cap's centre: height 2 and radius 0.5 give 0.5. A
            // capsule shorter than its caps becomes a sphere.
            float half = std::max(s.height * std::fabs(scale[s.direction]) * 0.5f - r, 0.0f);
            Vec3 dir = t.TransformDirection(axis) * half;
            Vec3 c = t.TransformPoint(s.center);
            Bounds b(c + dir, Vec3(r, r, r) * 2.0f);
            b.Encapsulate(Bounds(c - dir, Vec3(r, r, r) * 2.0f));
            return b;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            break;
    }
    if (!s.mesh || s.mesh->vertices.empty()) return Bounds(t.position(), Vec3::zero());
    return AroundPoints(t, s.mesh->vertices.data(), s.mesh->vertices.size());
}
