/*
 * Builds a coverage mask out of shapes, each given as a signed distance that is negative inside.
 * Apply samples the distance at every pixel centre, turns it into coverage and merges it into the
 * mask. Shapes act in call order, so an erase cuts only what was drawn before it. ToTexture writes
 * the mask as the alpha of a white texture.
 */
#include "ui/ShapeRaster.h"

#include <algorithm>
#include <cmath>

#include "render/Texture2D.h"

namespace {
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Vec2::Dot(ab, ab);
    // Clamping keeps the nearest point on the segment, which rounds the ends of a Line; a
    // zero-length segment acts as a point.
    const float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Magnitude();
}
}  // namespace

ShapeRaster::ShapeRaster(int size) : n(size), coverage(static_cast<size_t>(size) * size, 0.0f) {}

template <class Sdf>
void ShapeRaster::Apply(const Sdf& sdf, bool erase) {
    const float pixel = 1.0f / static_cast<float>(n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
            // Distance in pixels: a one-pixel ramp across the edge.
            const float c = std::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f);
            float& dst = coverage[static_cast<size_t>(y) * n + x];
            // Max and min rather than sums keep the value within 0 to 1 where shapes overlap. A
            // pixel centre on the edge has c 0.5, a quarter pixel inside 0.75.
            dst = erase ? std::min(dst, 1.0f - c) : std::max(dst, c);
        }
    }
}

void ShapeRaster::Circle(Vec2 c, float r, bool erase) {
    Apply([&](Vec2 p) { return (p - c).Magnitude() - r; }, erase);
}

void ShapeRaster::Ring(Vec2 c, float r, float thickness, bool erase) {
    Apply([&](Vec2 p) { return std::fabs((p - c).Magnitude() - r) - thickness * 0.5f; }, erase);
}

void ShapeRaster::Box(Vec2 c, Vec2 half, float radius, bool erase) {
    Apply(
        [&](Vec2 p) {
            const float qx = std::fabs(p.x - c.x) - half.x + radius;
            const float qy = std::fabs(p.y - c.y) - half.y + radius;
            // Measures to a box shrunk by the radius, then takes the radius off: half 0.4, radius
            // 0.1 and a point 0.5 to the side give 0.2 - 0.1 = 0.1 outside.
            const float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        erase);
}

void ShapeRaster::Line(Vec2 a, Vec2 b, float radius, bool erase) {
    Apply([&](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, erase);
}

void ShapeRaster::Triangle(Vec2 a, Vec2 b, Vec2 c, bool erase) {
    // Corners may come in either order; the winding decides which sign of the cross products means
    // inside.
    const bool ccw = Cross(b - a, c - a) > 0;
    Apply(
        [&](Vec2 p) {
            const float d =
                std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
            const float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b), s3 = Cross(a - c, p - c);
            const bool inside = ccw ? (s1 >= 0 && s2 >= 0 && s3 >= 0) : (s1 <= 0 && s2 <= 0 && s3 <= 0);
            return inside ? -d : d;
        },
        erase);
}

std::shared_ptr<Texture2D> ShapeRaster::ToTexture() const {
    auto tex = std::make_shared<Texture2D>(n, n, Texture2D::Format::RGBA8);
    auto& px = tex->Pixels();
    for (int row = 0; row < n; ++row) {
        // The mask starts at the bottom row and the texture at the top: with n 64, row 0 reads y
        // 63.
        const int y = n - 1 - row;
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(row) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(CoverageAt(x, y) * 255.0f));
        }
    }
    tex->MarkChanged();
    return tex;
}
