/*
 * A collider shaped as a sphere, given by radius and centre. Both change only through setters,
 * which also mark the shape changed; a bare write would skip that.
 */
#pragma once

#include "physics/Collider.h"

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3::zero())
        : sphereRadius(radius), sphereCenter(center) {}

    float radius() const { return sphereRadius; }
    const Vec3& center() const { return sphereCenter; }
    void SetRadius(float r);
    void SetCenter(const Vec3& c);

    ColliderShape Shape() const override;

private:
    float sphereRadius = 0.5f;
    Vec3 sphereCenter;
};
