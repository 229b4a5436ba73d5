/*
 * Turns particles, lines and trails into one list of coloured triangles facing the camera.
 * Particles become quads directly, while lines and trails are first reduced to points, widths and
 * colours, which AddRibbon widens into a strip. Everything ends in Push, which appends to the
 * shared vertex list, so Clear has to come before a new view is built.
 */
#include "render/FxGeometry.h"

#include <algorithm>

#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"
#include "render/TrailRenderer.h"
#include "scene/Transform.h"

namespace {
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, which is 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void FxGeometry::Push(const Vec3& p, const Color& c, float u, float v) {
    vertices.push_back({{p.x, p.y, p.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {u, v}});
}

void FxGeometry::AddParticles(const ParticleSystem& system, const Vec3& right, const Vec3& up) {
    const bool local = system.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Mat4& toWorld = system.transform().localToWorldMatrix();
    for (const auto& p : system.Particles()) {
        // Only the centre is transformed for local systems; the size comes from SizeOf alone, so
        // the object's scale does not widen the quad.
        const Vec3 center = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const float half = system.SizeOf(p) * 0.5f;
        const Color c = system.ColorOf(p);
        const Vec3 r = right * half, u = up * half;
        // Corners run a, b, cc, d around the quad, split into two triangles along the a to cc
        // diagonal.
        const Vec3 a = center - r - u, b = center + r - u, cc = center + r + u, d = center - r + u;
        Push(a, c, 0, 0);
        Push(b, c, 1, 0);
        Push(cc, c, 1, 1);
        Push(a, c, 0, 0);
        Push(cc, c, 1, 1);
        Push(d, c, 0, 1);
    }
}

void FxGeometry::AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, const Vec3& cameraPosition) {
    const size_t n = points.size();
    // A ribbon needs two points, and a width and colour for each; otherwise nothing is added.
    if (n < 2 || widths.size() < n || colors.size() < n) return;
    std::vector<Vec3> side(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, and at the ends
        // along the single adjoining segment. Neighbouring segments share the same side vector, so
        // the strip has no gaps at bends.
        const Vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 s = Vec3::Cross(along, cameraPosition - points[i]).Normalized();
        side[i] = s * (widths[i] * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 a = points[i] - side[i], b = points[i] + side[i];
        const Vec3 c = points[i + 1] + side[i + 1], d = points[i + 1] - side[i + 1];
        Push(a, colors[i], -1, 0);
        Push(b, colors[i], -1, 0);
        Push(c, colors[i + 1], -1, 0);
        Push(a, colors[i], -1, 0);
        Push(c, colors[i + 1], -1, 0);
        Push(d, colors[i + 1], -1, 0);
    }
}

void FxGeometry::AddLine(const LineRenderer& line, const Vec3& cameraPosition) {
    const std::vector<Vec3> points = line.WorldPositions();
    const size_t n = points.size();
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // Width and colour follow the point's index, not the length: three points get 0, 0.5 and 1
        // however they are spaced. A lone point avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        widths[i] = Mathf::LerpUnclamped(line.startWidth, line.endWidth, t);
        colors[i] = Color::Lerp(line.startColor, line.endColor, t);
    }
    AddRibbon(points, widths, colors, cameraPosition);
}

void FxGeometry::AddTrail(const TrailRenderer& trail, const Vec3& head, float now,
                          const Vec3& cameraPosition) {
    std::vector<Vec3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](const Vec3& p, float age) {
        // With a trail time of 2, a point born 1 ago gets t = 0.5. A time of zero or less gives
        // every point the end width and colour.
        const float t = trail.time > 0.0f ? Mathf::Clamp01(age / trail.time) : 1.0f;
        points.push_back(p);
        widths.push_back(Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, t));
        colors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
    };
    const auto& pts = trail.Points();
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        // The current position joins the last stored point only when more than 0.0001 away, which
        // avoids a segment with almost no length. An empty trail gets no head either, and so draws
        // nothing.
        if (it == pts.rbegin() && (it->position - head).SqrMagnitude() > 1e-8f) add(head, 0.0f);
        add(it->position, now - it->birth);
    }
    AddRibbon(points, widths, colors, cameraPosition);
}
