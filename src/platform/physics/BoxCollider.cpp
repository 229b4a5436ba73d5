/*
 * Keeps a box's size and centre, reports each change through MarkShapeChanged and describes the
 * box in Shape.
 */
#include "physics/BoxCollider.h"

void BoxCollider::SetSize(const Vec3& s) {
    boxSize = s;
    MarkShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& c) {
    boxCenter = c;
    MarkShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = boxSize;
    s.center = boxCenter;
    return s;
}
