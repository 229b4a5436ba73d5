/*
 * Builds unit rotations from angles, axes and directions, blends between them and reads them back
 * as Euler angles. LookRotation makes an orthonormal basis that FromBasis turns into a quaternion,
 * while Euler multiplies three AngleAxis turns. RotateTowards measures with Angle and steps with
 * Slerp, which hands nearly equal inputs to Lerp. Since q and -q are the same rotation, the blends
 * flip one input when the dot product is negative, and Angle takes its absolute value.
 */
#include "math/Quat.h"

#include <cmath>

namespace {
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative input can round to exactly 360 in the addition above, which has to read as
    // 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// Rotation from an orthonormal basis given as matrix columns.
Quat FromBasis(const Vec3& right, const Vec3& up, const Vec3& fwd) {
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches divide by a component that is not near zero. A half turn about y has trace -1
    // and m11 = 1, so it takes the third branch with s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return identity();
    // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.707.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yawY, Vec3::up()) * AngleAxis(pitchX, Vec3::right()) * AngleAxis(rollZ, Vec3::forward());
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right-hand side will do; keep it stable.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u is one too. The `up` passed in only picks the
    // plane and need not be square to `forward`.
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
    // axis perpendicular to a is used. The second choice serves when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // This is the half-angle quaternion before scaling, with no trigonometry: at 90 degrees the
    // cross product has length 1 and w is 1, which normalizes to 0.707 each.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quat q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
           a.w + (b.w * sign - a.w) * t};
    return q.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    Quat bb = b;
    if (d < 0.0f) {
        d = -d;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // sin(theta) nears zero here and the division below would lose precision. bb is already
    // flipped, so Lerp takes the same way round.
    if (d > 0.9995f) return Lerp(a, bb, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f) d = 1.0f;
    // The dot product is the cosine of half the angle, hence the doubling. Differences under about
    // 0.16 degrees read as exactly 0, which RotateTowards takes as arrival.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, this blends by a third.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::EulerAngles() const {
    // Matrix elements of R = Ry * Rx * Rz that isolate each angle.
    float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin returns NaN.
    float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Away from the poles both atan2 arguments carry the same cos(pitch) factor, which cancels.
    // Within about 0.26 degrees of straight up or down it is too small to divide out.
    if (std::fabs(sinPitch) < 0.99999f) {
        float m02 = 2.0f * (x * z + w * y);
        float m22 = 1.0f - 2.0f * (x * x + y * y);
        float m10 = 2.0f * (x * y + w * z);
        float m11 = 1.0f - 2.0f * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        float m20 = 2.0f * (x * z - w * y);
        float m00 = 1.0f - 2.0f * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}
