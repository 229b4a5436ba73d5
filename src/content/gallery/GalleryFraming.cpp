/*
 * Finds the camera placement that shows a page's box as large as the margins allow. Fit searches
 * for the distance by halving an interval, testing each guess by projecting the box's corners with
 * Extent, and shifts the target between searches to centre the picture.
 */
#include "content/gallery/GalleryFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "math/Mathf.h"

namespace {
std::array<Vec3, 8> Corners(const Bounds& box) {
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        out[static_cast<size_t>(i)] =
            box.center + Vec3(sign.x * box.extents.x, sign.y * box.extents.y, sign.z * box.extents.z);
    }
    return out;
}

bool Fits(const GalleryFraming& f, const Bounds& box, float fov, float aspect) {
    float maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    f.Extent(box, fov, aspect, maxX, minY, maxY);
    return maxX <= GalleryFraming::kSide && minY >= GalleryFraming::kBottom && maxY <= GalleryFraming::kTop;
}
}  // namespace

void GalleryFraming::Extent(const Bounds& box, float fov, float aspect, float& maxX, float& minY,
                            float& maxY) const {
    // Dividing by depth times the tangent puts the edge of the view at 1. At 40 degrees the
    // tangent is 0.364, so a point 1 up at depth 5 lands at 0.55.
    const float tanY = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * aspect;
    const Quat inverse = Quat::Inverse(Rotation(0.0f));
    const Vec3 eye = Eye(0.0f);
    maxX = 0.0f;
    minY = 1e9f;
    maxY = -1e9f;
    for (const Vec3& corner : Corners(box)) {
        const Vec3 v = inverse * (corner - eye);
        if (v.z <= 0.01f) {
            // A corner at or behind the eye can't be projected; the huge maxX makes Fits reject
            // this distance.
            maxX = 1e9f;
            return;
        }
        maxX = std::max(maxX, std::fabs(v.x) / (v.z * tanX));
        minY = std::min(minY, v.y / (v.z * tanY));
        maxY = std::max(maxY, v.y / (v.z * tanY));
    }
}

GalleryFraming GalleryFraming::Fit(const Bounds& box, float pitch, float fov, float aspect) {
    GalleryFraming f;
    f.pitch = pitch;
    f.target = box.center;
    // The floor of 0.1 keeps the search interval from collapsing for an empty box.
    const float size = std::max({box.extents.x, box.extents.y, box.extents.z, 0.1f});
    for (int pass = 0; pass < 4; ++pass) {
        float lo = size * 0.2f, hi = size * 200.0f;
        for (int i = 0; i < 40; ++i) {
            f.distance = 0.5f * (lo + hi);
            (Fits(f, box, fov, aspect) ? hi : lo) = f.distance;
        }
        // The upper end is the side that moves to distances that fit, so it is the one kept.
        f.distance = hi;
        // Moving the target changes the fit, so the last pass solves the distance and leaves the
        // target alone.
        if (pass == 3) break;
        // Centre the picture's vertical extent in the band between the labels and the title.
        float maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        f.Extent(box, fov, aspect, maxX, minY, maxY);
        // The band's middle is 0.04. A picture from -0.5 to 0.7 has its middle at 0.1, so the
        // target rises by 0.06 of the half view and the picture sinks by about as much.
        const float off = 0.5f * (minY + maxY) - 0.5f * (kBottom + kTop);
        const float tanY = std::tan(fov * 0.5f * Mathf::Deg2Rad);
        f.target = f.target + f.Rotation(0.0f) * Vec3::up() * (off * f.distance * tanY);
    }
    return f;
}
