/*
 * Stateless scalar helpers on which the vector and rotation code builds its clamping, blending and
 * angle work. The wrapping functions stack: Repeat folds a value into a range, DeltaAngle uses it
 * to find the short way round the circle, and LerpAngle and MoveTowardsAngle step along that
 * difference. Sin and Cos take radians, so degrees are multiplied by Deg2Rad first.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Scalar helpers in the game's single-precision arithmetic. Angles in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal float, not the rounding step near 1; added to an ordinary value it
    // changes nothing.
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The curve through p1 (t = 0) and p2 (t = 1) that p0 and p3 bend, as key poses are eased.
    static float CatmullRom(float p0, float p1, float p2, float p3, float t) {
        const float t2 = t * t, t3 = t2 * t;
        return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
    }
    // Equal ends give 0 instead of a division by zero. Reversed ends work too: a = 10, b = 0, v =
    // 2.5 gives 0.75.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float Abs(float v) { return std::fabs(v); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // floor, unlike fmod, wraps negatives upward: -30 with length 360 becomes 330. The clamp
        // catches rounding just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // A triangle wave: with length 3, t = 4 gives 3 - |4 - 3| = 2, on its way back down.
        return length - std::fabs(t - length);
    }

    // The shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way back.
        if (d > 180.0f) d -= 360.0f;
        return d;
    }

    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        // Returns target as given, so 350 towards 10 ends at 10, not 370.
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }

    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value; the fixed floor takes over near zero, where a
        // relative one vanishes.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};
