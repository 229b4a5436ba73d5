#include "physics/PrimitiveRay.h"

#include <algorithm>
#include <cmath>

namespace {
// The ray in the shape's own frame: a + t * d for t in [0, 1].
struct LocalRay {
    btVector3 a, d;
};

bool Box(const btBoxShape& box, const LocalRay& r, float& fraction, btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    float enter = 0.0f, leave = 1.0f, sign = 0.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(r.d[i]) < 1e-12f) {
            if (r.a[i] < -h[i] || r.a[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - r.a[i]) / r.d[i], t2 = (h[i] - r.a[i]) / r.d[i];
        float s = r.d[i] > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, axis = i, sign = s;
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    normal = btVector3(0, 0, 0);
    normal[axis] = sign;
    fraction = enter;
    return true;
}

// Where the ray enters the sphere of radius r about c, if it starts outside it.
bool Sphere(const btVector3& c, float radius, const LocalRay& r, float& t) {
    const btVector3 m = r.a - c;
    const float a = r.d.length2(), b = m.dot(r.d), k = m.length2() - radius * radius;
    if (k <= 0.0f || a <= 0.0f) return false;
    const float disc = b * b - a * k;
    if (b >= 0.0f || disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t <= 1.0f;
}

bool Capsule(const btCapsuleShape& cap, const LocalRay& r, float& fraction, btVector3& normal) {
    const int axis = cap.getUpAxis();
    const float radius = cap.getRadius(), half = cap.getHalfHeight();
    // A start inside the capsule misses it, like any other start inside.
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::clamp(r.a[axis], -half, half);
    if ((r.a - onAxis).length2() <= radius * radius) return false;

    float best = 2.0f;
    // The side: the ray across the axis meets the cylinder's circle, within the straight part.
    btVector3 a = r.a, d = r.d;
    a[axis] = 0.0f;
    d[axis] = 0.0f;
    const float dd = d.length2(), ad = a.dot(d), k = a.length2() - radius * radius;
    if (dd > 1e-12f && k > 0.0f && ad < 0.0f && ad * ad - dd * k >= 0.0f) {
        float t = (-ad - std::sqrt(ad * ad - dd * k)) / dd;
        float along = r.a[axis] + t * r.d[axis];
        if (t <= 1.0f && along >= -half && along <= half) {
            best = t;
            normal = (a + d * t) / radius;
        }
    }
    // The two rounded ends.
    for (float end : {-half, half}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        float t;
        if (Sphere(c, radius, r, t) && t < best) {
            best = t;
            normal = (r.a + r.d * t - c) / radius;
        }
    }
    if (best > 1.0f) return false;
    fraction = best;
    return true;
}
}  // namespace

bool IsPrimitive(const btCollisionShape& shape) {
    int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

RayOutcome RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float& fraction, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    // Into the shape's frame: a row vector times the basis is the inverse rotation.
    const btVector3 a = (from - pose.getOrigin()) * basis;
    const LocalRay r{a, (to - pose.getOrigin()) * basis - a};
    btVector3 local;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = Box(static_cast<const btBoxShape&>(shape), r, fraction, local);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const float radius = static_cast<const btSphereShape&>(shape).getRadius();
            hit = Sphere(btVector3(0, 0, 0), radius, r, fraction);
            if (hit) local = (r.a + r.d * fraction) / radius;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE:
            hit = Capsule(static_cast<const btCapsuleShape&>(shape), r, fraction, local);
            break;
        default:
            return RayOutcome::Unsupported;
    }
    if (!hit) return RayOutcome::Miss;
    normal = basis * local;
    return RayOutcome::Hit;
}
