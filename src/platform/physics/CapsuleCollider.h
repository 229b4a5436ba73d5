/*
 * Holds the dimensions of a capsule and passes them on through Shape. Changes go through the
 * setters, since those also announce them.
 */
#pragma once

#include "physics/Collider.h"

// A capsule whose `height` includes both caps, along the local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vec3::zero())
        : capRadius(radius), capHeight(height), axis(direction), capCenter(center) {}

    float radius() const { return capRadius; }
    float height() const { return capHeight; }
    int direction() const { return axis; }
    const Vec3& center() const { return capCenter; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int d);
    void SetCenter(const Vec3& c);

    ColliderShape Shape() const override;

private:
    float capRadius = 0.5f;
    // With the default radius of 0.5, a height of 2 leaves a straight part 1 unit long between the
    // caps.
    float capHeight = 2.0f;
    int axis = 1;
    Vec3 capCenter;
};
