/*
 * Rasterises a mesh into a square RGBA image on the CPU. Vertices are first turned and projected
 * along the x axis while their bounds are gathered, then scaled and centred into pixel space, and
 * last the triangles are filled against a depth buffer. The steps depend on that order, since the
 * scale needs the finished bounds and the fill needs pixel coordinates.
 */
#include "content/icons/FlatIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/Mesh.h"
#include "render/Texture2D.h"

namespace {
// A projected vertex: u and v become pixel coordinates once fitted, while depth keeps the turned x
// in model units, larger being nearer the viewer.
struct Flat {
    float u, v, depth;
};

// Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
// opposite signs on its two sides.
float Edge(const Flat& a, const Flat& b, float x, float y) {
    return (b.u - a.u) * (y - a.v) - (b.v - a.v) * (x - a.u);
}

}  // namespace

std::shared_ptr<Texture2D> FlatIcon(const Mesh& mesh, const Quat& turn, int size) {
    if (size <= 0 || mesh.vertices.empty()) return nullptr;
    std::vector<Flat> flat(mesh.vertices.size());
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (size_t i = 0; i < flat.size(); ++i) {
        const Vec3 p = turn * mesh.vertices[i];
        flat[i] = {p.z, p.y, p.x};
        lo[0] = std::min(lo[0], flat[i].u), hi[0] = std::max(hi[0], flat[i].u);
        lo[1] = std::min(lo[1], flat[i].v), hi[1] = std::max(hi[1], flat[i].v);
    }
    const float margin = 0.08f * static_cast<float>(size);
    // The longer extent sets one scale for both axes, so proportions hold. At size 100 the margin
    // is 8, so a 2 by 1 outline gets scale 42, with offU 8 and offV 29 centring it.
    const float scale = (static_cast<float>(size) - 2.0f * margin) / std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const float offU = 0.5f * (static_cast<float>(size) - (hi[0] - lo[0]) * scale);
    const float offV = 0.5f * (static_cast<float>(size) - (hi[1] - lo[1]) * scale);
    for (Flat& f : flat) {
        f.u = offU + (f.u - lo[0]) * scale;
        // Rows run down the image.
        f.v = static_cast<float>(size) - (offV + (f.v - lo[1]) * scale);
    }
    auto texture = std::make_shared<Texture2D>(size, size, Texture2D::Format::RGBA8);
    std::vector<uint8_t>& px = texture->Pixels();
    std::fill(px.begin(), px.end(), 0);
    std::vector<float> depth(static_cast<size_t>(size) * static_cast<size_t>(size), -1e9f);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        const Flat &a = flat[ia], &b = flat[ib], &c = flat[ic];
        const float area = Edge(a, b, c.u, c.v);
        // Triangles seen edge-on cover no pixels, and their area would be a near-zero divisor in
        // the weights below.
        if (std::fabs(area) < 1e-6f) continue;
        // Lit from the viewer's upper left, as the sun lights the game.
        const Vec3 n = mesh.normals.empty() ? Vec3(1, 0, 0) : turn * mesh.normals[ia];
        // A face towards the viewer gets 0.55 + 0.35 = 0.9, one facing straight up 0.8, and one
        // facing straight down 0.3.
        const float light = std::clamp(0.55f + 0.35f * std::fabs(n.x) + 0.25f * n.y, 0.3f, 1.15f);
        const Color col = mesh.colors.empty() ? Color::white() : mesh.colors[ia];
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.u, b.u, c.u}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.u, b.u, c.u}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.v, b.v, c.v}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.v, b.v, c.v}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Dividing by the signed area makes all three weights positive inside the triangle
                // for either winding, so back faces are filled too and depth alone decides what
                // shows.
                const float w0 = Edge(b, c, cx, cy) / area, w1 = Edge(c, a, cx, cy) / area,
                            w2 = Edge(a, b, cx, cy) / area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float d = w0 * a.depth + w1 * b.depth + w2 * c.depth;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
                if (d <= depth[at]) continue;
                depth[at] = d;
                const std::array<float, 3> rgb = {col.r * light, col.g * light, col.b * light};
                for (int k = 0; k < 3; ++k)
                    px[at * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(
                        std::clamp(rgb[static_cast<size_t>(k)], 0.0f, 1.0f) * 255.0f + 0.5f);
                // Covered pixels are opaque whatever the vertex colour's alpha; the rest keep the
                // zero fill.
                px[at * 4 + 3] = 255;
            }
    }
    texture->MarkChanged();
    return texture;
}
