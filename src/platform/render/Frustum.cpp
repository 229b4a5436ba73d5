/*
 * Takes the clip planes out of a view-projection matrix and tests boxes against them.
 */
#include "render/Frustum.h"

#include <cmath>

namespace {
// The matrix is indexed column first, so a row is gathered across the four columns.
Vec4 Row(const Mat4& m, int r) {
    return {m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]};
}
}  // namespace

Frustum::Frustum(const Mat4& vp) {
    const Vec4 r0 = Row(vp, 0), r1 = Row(vp, 1), r2 = Row(vp, 2), r3 = Row(vp, 3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& p : planes) {
        // The planes are not normalized; dist and reach carry the same scale, so the sign of their
        // sum still holds.
        float reach =
            std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y + std::fabs(p.z) * box.extents.z;
        float dist = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        if (dist + reach < 0.0f) return false;
    }
    return true;
}
