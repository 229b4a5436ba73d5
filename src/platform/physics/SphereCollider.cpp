/*
 * Describes a sphere as a ColliderShape; each setter stores its value, then marks the shape
 * changed.
 */
#include "physics/SphereCollider.h"

void SphereCollider::SetRadius(float r) {
    sphereRadius = r;
    MarkShapeChanged();
}

void SphereCollider::SetCenter(const Vec3& c) {
    sphereCenter = c;
    MarkShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = sphereRadius;
    s.center = sphereCenter;
    return s;
}
