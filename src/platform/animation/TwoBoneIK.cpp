#include "animation/TwoBoneIK.h"

#include <cmath>

#include "scene/Transform.h"

namespace {
// The angle in radians between two unit vectors.
float AngleBetween(const Vec3& a, const Vec3& b) {
    return std::acos(Mathf::Clamp(Vec3::Dot(a, b), -1.0f, 1.0f));
}

// Law of cosines: the angle opposite `opposite` in a triangle with sides a, b, opposite.
float InteriorAngle(float a, float b, float opposite) {
    float denom = 2.0f * a * b;
    if (denom <= 1e-9f) return 0.0f;
    return std::acos(Mathf::Clamp((a * a + b * b - opposite * opposite) / denom, -1.0f, 1.0f));
}

void RotateWorld(Transform& t, const Quat& worldDelta) {
    t.SetRotation((worldDelta * t.rotation()).Normalized());
}

Vec3 BendAxis(const Vec3& toEnd, const Vec3& toMiddle, const Vec3& hint) {
    Vec3 axis = Vec3::Cross(toEnd, toMiddle);
    if (axis.SqrMagnitude() > 1e-8f) return axis.Normalized();
    axis = Vec3::Cross(toEnd, hint);
    if (axis.SqrMagnitude() > 1e-8f) return axis.Normalized();
    axis = Vec3::Cross(toEnd, Vec3::up());
    return axis.SqrMagnitude() > 1e-8f ? axis.Normalized() : Vec3::right();
}
}  // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& middle, Transform& end, const Vec3& goal,
                      float positionWeight, const Vec3& bendHint) {
    float w = Mathf::Clamp01(positionWeight);
    if (w <= 0.0f) return;
    const Vec3 a = upper.position(), b = middle.position(), c = end.position();
    const Vec3 target = Vec3::LerpUnclamped(c, goal, w);
    const float upperLen = Vec3::Distance(a, b), lowerLen = Vec3::Distance(b, c);
    if (upperLen < 1e-6f || lowerLen < 1e-6f) return;
    // Keep a hair short of full stretch so the bend plane stays defined next frame.
    const float reach = Mathf::Clamp(Vec3::Distance(a, target), 1e-4f, (upperLen + lowerLen) * 0.9999f);

    const Vec3 ac = (c - a).Normalized(), ab = (b - a).Normalized(), ba = (a - b).Normalized(),
               bc = (c - b).Normalized();
    const Vec3 axis = BendAxis(c - a, b - a, bendHint);
    // Current and wanted interior angles at the shoulder and at the elbow.
    const float shoulderNow = AngleBetween(ac, ab), elbowNow = AngleBetween(ba, bc);
    const float shoulderWant = InteriorAngle(upperLen, reach, lowerLen);
    const float elbowWant = InteriorAngle(upperLen, lowerLen, reach);

    RotateWorld(middle, Quat::AngleAxis((elbowWant - elbowNow) * Mathf::Rad2Deg, axis));
    RotateWorld(upper, Quat::AngleAxis((shoulderWant - shoulderNow) * Mathf::Rad2Deg, axis));
    // Swing the now correctly bent limb so that it points at the target.
    const Vec3 reached = end.position() - upper.position();
    RotateWorld(upper, Quat::FromToRotation(reached, target - upper.position()));
}

void TwoBoneIK::Orient(Transform& end, const Quat& goal, float weight) {
    float w = Mathf::Clamp01(weight);
    if (w <= 0.0f) return;
    end.SetRotation(Quat::Slerp(end.rotation(), goal, w));
}
