#pragma once

#include "math/Vec3.h"

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();

    constexpr Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
