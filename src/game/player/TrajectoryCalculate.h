#pragma once

#include "math/Vec3.h"

// Where a thrown body is after `time` seconds.
struct TrajectoryCalculate {
    // Pushed by `force` during one physics step from rest at `start`.
    static Vec3 Force(const Vec3& start, const Vec3& force, float mass, const Vec3& gravity, float gravityScale,
                      float time);
    // Launched at `velocity` from `start`.
    static Vec3 Velocity(const Vec3& start, const Vec3& velocity, const Vec3& gravity, float gravityScale, float time);
};
