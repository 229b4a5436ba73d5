/*
 * A pair of floats handled by value, with arithmetic, length and blending. Normalized and
 * ClampMagnitude check the length before dividing by it, so a zero vector stays zero instead of
 * turning into NaN; operator/ has no such check.
 */
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /* Saves the square root; compare it with a squared limit. */
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        /* (3, 4) gives (0.6, 0.8), but a vector of length 1e-5 or less gives zero, so the result
           is not always of unit length. */
        return m > 1e-5f ? *this / m : zero();
    }
    static float Distance(const Vec2& a, const Vec2& b) { return (a - b).Magnitude(); }
    static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
        /* Holds the result between the ends: t = 1.5 gives b. */
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
        float m = v.Magnitude();
        /* (3, 4) limited to 2 is scaled by 0.4 to (1.2, 1.6). */
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
    static constexpr Vec2 Scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
