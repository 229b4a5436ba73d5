/*
 * Stores a capsule's radius, height, axis and centre, reports each change through MarkShapeChanged
 * and copies them into a ColliderShape.
 */
#include "physics/CapsuleCollider.h"

#include "math/Mathf.h"

void CapsuleCollider::SetRadius(float r) {
    capRadius = r;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    capHeight = h;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int d) {
    // Collider::bounds uses the axis as a vector index, so it is kept within 0 to 2.
    axis = Mathf::Clamp(d, 0, 2);
    MarkShapeChanged();
}

void CapsuleCollider::SetCenter(const Vec3& c) {
    capCenter = c;
    MarkShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = capRadius;
    s.height = capHeight;
    s.direction = axis;
    s.center = capCenter;
    return s;
}
