#pragma once

#include "math/Quat.h"
#include "math/Vec3.h"

class Transform;

// Places the end of a two-bone limb (shoulder, elbow, hand) at a goal by turning its upper and
// middle bones, keeping both bone lengths; a goal out of reach straightens the limb toward it.
// `bendHint` is the world direction the middle joint should bend toward when the limb starts out
// straight and the bend plane is otherwise undefined.
struct TwoBoneIK {
    static void Solve(Transform& upper, Transform& middle, Transform& end, const Vec3& goal,
                      float positionWeight, const Vec3& bendHint = Vec3::back());
    // Turns the end bone toward a world rotation goal by `weight`.
    static void Orient(Transform& end, const Quat& goal, float weight);
};
