/*
 * The three-component vector that the rotation, ray and navigation code passes by value. The
 * geometric helpers build on Dot, Cross and the length functions: Angle divides Dot by the
 * lengths, SignedAngle adds a sign taken from Cross, and ProjectOnPlane removes what Project
 * finds. Helpers that divide by a length test it first, while operator/ divides as it is told.
 */
#pragma once

#include <cmath>

#include "math/Mathf.h"

// Left-handed, y up, z forward, x right.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    // Indexes 0 and 1 are x and y; every other value reaches z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Shorter than 1e-5 normalizes to zero, so that a standing character has no direction.
    Vec3 Normalized() const {
        float m = Magnitude();
        // The short case is exactly zero, so callers can test SqrMagnitude() == 0 for it, as
        // Quat::LookRotation does.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign. On these axes Cross(up, forward)
    // is right. Parallel inputs give zero.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    // Each axis follows its own curve, passing through b at t = 0 and c at t = 1; a and d only
    // shape the bend.
    static Vec3 CatmullRom(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
        return {Mathf::CatmullRom(a.x, b.x, c.x, d.x, t), Mathf::CatmullRom(a.y, b.y, c.y, d.y, t),
                Mathf::CatmullRom(a.z, b.z, c.z, d.z, t)};
    }
    static Vec3 Min(const Vec3& a, const Vec3& b) {
        // fmin keeps the other operand when one is NaN, unlike Mathf::Min.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vec3 Max(const Vec3& a, const Vec3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
        Vec3 d = target - current;
        float m = d.Magnitude();
        // Returns target itself, so arrival is exact and can be tested with ==. From the origin
        // towards (10, 0, 0) a step of 3 gives (3, 0, 0), a step of 12 the target. The zero test
        // guards the division when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
        float m = v.Magnitude();
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
    static Vec3 Project(const Vec3& v, const Vec3& onNormal) {
        float sq = onNormal.SqrMagnitude();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 of it, or (3, 0, 0). A vanishing normal gives zero, and
        // ProjectOnPlane then returns v unchanged.
        return sq < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }
    static Vec3 Reflect(const Vec3& dir, const Vec3& normal) {
        // Unlike Project this needs a unit normal: (1, -1, 0) against up gives (1, 1, 0).
        return dir - normal * (2.0f * Dot(dir, normal));
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vec3& a, const Vec3& b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can take the cosine of parallel vectors just past 1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from a to b, positive when turning clockwise about axis seen from its tip (left-handed).
    static float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
        float angle = Angle(a, b);
        // Forward to right about up gives +90, and right to forward -90. A zero dot product counts
        // as positive, so opposite vectors give +180.
        return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
    }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}
