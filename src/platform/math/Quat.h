#pragma once

#include "math/Vec3.h"

// Unit quaternion rotation. Euler angles are degrees applied roll (z), then pitch (x), then yaw (y);
// a positive yaw turns forward toward right, a positive pitch turns forward downward.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, const Vec3& axis);
    static Quat Euler(float pitchX, float yawY, float rollZ);
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    // The rotation whose forward is `forward` and whose up is as near `up` as it can be.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    // Normalized linear blend, the short way round, factor clamped to [0, 1].
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static Quat Inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations, 0..180.
    static float Angle(const Quat& a, const Quat& b);

    Quat Normalized() const;
    // Euler angles, each read back in [0, 360).
    Vec3 EulerAngles() const;

    Vec3 Forward() const { return *this * Vec3::forward(); }
    Vec3 Right() const { return *this * Vec3::right(); }
    Vec3 Up() const { return *this * Vec3::up(); }

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(const Vec3& v) const {
        // v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};
