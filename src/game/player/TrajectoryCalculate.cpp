/*
 * Adds the path at constant speed to the fall under scaled gravity, 0.5 * g * t * t.
 */
#include "game/player/TrajectoryCalculate.h"

#include "scene/Time.h"

Vec3 TrajectoryCalculate::Force(const Vec3& start, const Vec3& force, float mass, const Vec3& gravity,
                                float gravityScale, float time) {
    // Force over mass times one physics step is the launch speed: force 100, mass 2 and step 0.02
    // give 1. Mass must not be zero.
    return start + (force / mass) * Time::fixedDeltaTime * time + gravity * (0.5f * gravityScale * time * time);
}

Vec3 TrajectoryCalculate::Velocity(const Vec3& start, const Vec3& velocity, const Vec3& gravity, float gravityScale,
                                   float time) {
    return start + velocity * time + gravity * (0.5f * gravityScale * time * time);
}
