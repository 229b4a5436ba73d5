/*
 * Keeps a box as centre and half extents and derives its corners on demand. Growing it to take in
 * a point or another box works on the corners, which SetMinMax turns back into centre and extents.
 */
#pragma once

#include "math/Vec3.h"

// An axis-aligned box as centre and half extents.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    // Takes the full size: a size of 2 is stored as an extent of 1.
    constexpr Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}

    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) {
        Bounds b;
        b.SetMinMax(lo, hi);
        return b;
    }

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    void SetMinMax(const Vec3& lo, const Vec3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    void Encapsulate(const Vec3& p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // The amount is added to the full size, so Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
    bool Contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The comparisons include equality, so boxes that only touch intersect.
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // A point inside is its own closest point, which makes SqrDistance 0 there.
    Vec3 ClosestPoint(const Vec3& p) const { return Vec3::Min(Vec3::Max(p, min()), max()); }
    float SqrDistance(const Vec3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
};
