/*
 * Describes a box by its full size and its centre in local space, a unit cube by default; the
 * setters also announce each change.
 */
#pragma once

#include "physics/Collider.h"

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vec3& size, const Vec3& center = Vec3::zero()) : boxSize(size), boxCenter(center) {}

    const Vec3& size() const { return boxSize; }
    const Vec3& center() const { return boxCenter; }
    void SetSize(const Vec3& s);
    void SetCenter(const Vec3& c);

    ColliderShape Shape() const override;

private:
    Vec3 boxSize = Vec3::one();
    Vec3 boxCenter;
};
