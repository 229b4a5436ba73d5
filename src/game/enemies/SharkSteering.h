#pragma once

#include "math/Vec3.h"

class RigidBody;
class Transform;

// The steering law every swimming shark obeys: thrust grows with the square of the distance to
// the target until it saturates, and the nose is turned and pitched toward it while the sides
// are levelled. Shared by the enemy's behaviour and the stand-alone scene script.
struct SharkSteering {
    float forwardAccerelation = 0.0f;
    float turnAccerelation = 0.0f;
    float upDownAccerelation = 0.0f;
    float rollAccerelation = 0.0f;

    // The four factors for a body posed as `self` heading for `target`.
    static SharkSteering Toward(const Transform& self, const Vec3& target);
    // Upright it levels the sides; on its back it rolls the shark the short way over to upright.
    static float Roll(const Vec3& up, const Vec3& right);
    // The factors as continuous force and torques on `body`, along and about `self`'s axes.
    void Apply(RigidBody& body, const Transform& self) const;
};
