/*
 * Builds a navigation mesh over a floor with three boxes and checks it against geometry computed
 * independently here. The debug view turns the mesh into triangles, which one test compares with
 * the box footprints and another searches by brute force for the nearest point that sampling
 * should find. Geometry has to be in the source before tiles are built, and the last test covers
 * sampling before and after that build.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "NavTestWorld.h"
#include "geometry/Mesh.h"
#include "navigation/NavMeshDebugView.h"

namespace {
// The size is the full extent, so size 4 at centre 5 spans 3 to 7.
struct Box {
    Vec3 center;
    Vec3 size;
    NavArea area = NavArea::Walkable;
};

// Boxes on a floor; one straddles the tile seam at x = 0, one has a roof nobody may walk on.
const std::array<Box, 3> Boxes = {{
    {{5, 1.5f, 5}, {4, 3, 4}},
    {{0, 1.5f, -8}, {5, 3, 2}},
    {{-9, 1.5f, 6}, {3, 3, 6}, NavArea::Blocked},
}};

// All geometry goes in before the build. The radius of 30 exceeds the 28.3 from the origin to the
// floor's corners.
NavTestWorld& FloorWithBoxes(NavTestWorld& w) {
    w.Floor(-20, 20, -20, 20);
    for (const Box& b : Boxes)
        w.source->AddBox(b.center, b.size, b.area);
    w.nav.BuildAround(Vec3::zero(), 30.0f);
    return w;
}

// Separating-axis test of a triangle against a rectangle, both seen from above.
bool OverlapsFootprint(const std::array<Vec3, 3>& t, const Vec3& lo, const Vec3& hi) {
    // Projects both shapes onto one axis and looks for a gap. The axis needn't be unit length,
    // since both sides scale alike; shapes that merely touch count as overlapping.
    auto separated = [&](float ax, float az) {
        float tMin = INFINITY, tMax = -INFINITY, rMin = INFINITY, rMax = -INFINITY;
        for (const Vec3& v : t) {
            tMin = std::fmin(tMin, v.x * ax + v.z * az);
            tMax = std::fmax(tMax, v.x * ax + v.z * az);
        }
        for (float x : {lo.x, hi.x})
            for (float z : {lo.z, hi.z}) {
                rMin = std::fmin(rMin, x * ax + z * az);
                rMax = std::fmax(rMax, x * ax + z * az);
            }
        return tMax < rMin || rMax < tMin;
    };
    if (separated(1, 0) || separated(0, 1)) return false;
    for (int i = 0; i < 3; ++i) {
        // The edge's perpendicular in the xz plane is the axis to try. Together with the
        // rectangle's own two axes, this covers every direction in which a gap could exist.
        const Vec3 e = t[(i + 1) % 3] - t[i];
        if (separated(-e.z, e.x)) return false;
    }
    return true;
}

// Takes the debug view's lift off again, so that heights compare with the boxes and with sampled
// positions.
std::array<Vec3, 3> Triangle(const Mesh& m, size_t i) {
    std::array<Vec3, 3> t;
    for (int k = 0; k < 3; ++k)
        t[k] = m.vertices[m.indices[3 * i + k]] - Vec3(0, NavMeshDebugView::Lift, 0);
    return t;
}

Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Barycentric region test (real-time collision detection style).
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vec3::Dot(ab, ap), d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Vec3::Dot(ab, bp), d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // The signs of vc, vb and va tell whether p projects beyond the edge ab, ac or bc; the vertex
    // regions are ruled out along the way, so the order of the tests matters.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Vec3::Dot(ab, cp), d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face is left. For a = (0,0,0), b = (4,0,0), c = (0,0,4) and p = (1,2,1), va = 128
    // and vb = vc = 64, giving weights of 0.25 for b and c and the point (1,0,1).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Reference answer for sampling; a surface without triangles gives infinity.
float BruteNearest(const Mesh& surface, const Vec3& p) {
    float best = INFINITY;
    for (size_t i = 0; i < surface.TriangleCount(); ++i) {
        const auto t = Triangle(surface, i);
        best = std::fmin(best, Vec3::Distance(p, ClosestOnTriangle(p, t[0], t[1], t[2])));
    }
    return best;
}
}  // namespace

TEST(NavMeshBuild, FloorWithBoxesHasNoPolygonsInsideTheBoxes) {
    NavTestWorld w;
    FloorWithBoxes(w);
    Mesh surface;
    NavMeshDebugView::FillSurface(w.nav, surface);
    // Without this, an empty surface would pass the loop below unchecked.
    ASSERT_GT(surface.TriangleCount(), 20u);
    EXPECT_GE(w.nav.TileCount(), 4);

    for (size_t i = 0; i < surface.TriangleCount(); ++i) {
        const auto t = Triangle(surface, i);
        const float y = (t[0].y + t[1].y + t[2].y) / 3.0f;
        for (const Box& b : Boxes) {
            // Shrinks the footprint sideways so that triangles running along a wall don't count as
            // inside. The height stays untouched because hi.y must remain the roof.
            const Vec3 margin(0.05f, 0, 0.05f);
            const Vec3 lo = b.center - b.size * 0.5f + margin, hi = b.center + b.size * 0.5f - margin;
            if (!OverlapsFootprint(t, lo, hi)) continue;
            // A roof is a surface, not an inside, and walkable unless blocked.
            const bool onRoof = y > hi.y - 0.3f;
            EXPECT_TRUE(onRoof && b.area == NavArea::Walkable)
                << "triangle at " << t[0].x << "," << t[0].y << "," << t[0].z << " inside or on the box at "
                << b.center.x << "," << b.center.z;
        }
    }
    // The outlines run along the same polygons.
    std::vector<Vec3> lines;
    NavMeshDebugView::FillOutlines(w.nav, lines);
    ASSERT_GT(lines.size(), 20u);
    ASSERT_EQ(lines.size() % 2, 0u);
    // The odd stride checks both first and second ends of the line pairs. Both sets of points come
    // from the debug view, so they are compared without removing the lift.
    for (size_t i = 0; i < lines.size(); i += 7) {
        float nearest = INFINITY;
        for (const Vec3& v : surface.vertices)
            nearest = std::fmin(nearest, Vec3::Distance(v, lines[i]));
        EXPECT_LT(nearest, 1e-4f);
    }
    // The open floor between the boxes and on both sides of the tile seams is walkable.
    for (const Vec3& open : {Vec3(-3, 0, 3), Vec3(12, 0, -12), Vec3(0.2f, 0, 0.2f), Vec3(-15.9f, 0, 15.9f)})
        EXPECT_TRUE(w.nav.SamplePosition(open, 0.3f).has_value()) << open.x << "," << open.z;
    // The walkable roof of the first box is there too, and reached by sampling from inside it.
    std::optional<Vec3> roof = w.nav.SamplePosition(Boxes[0].center, 2.5f);
    // The roof lies 1.5 above the box's centre, while the floor at the foot of a wall is already
    // sqrt(2² + 1.5²) = 2.5 away.
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->y, 3.0f, 0.25f);
}

TEST(NavMeshBuild, SamplingFindsTheNearestPointWithinTheRadiusAndNothingBeyond) {
    NavTestWorld w;
    FloorWithBoxes(w);
    Mesh surface;
    NavMeshDebugView::FillSurface(w.nav, surface);

    struct Case {
        Vec3 point;
        float maxDistance;
    };
    // Hits and misses are mixed: (24,0,0) lies 4 past the floor's edge, so radius 3 misses, and
    // the blocked box's centre is tried with two radii.
    const Case cases[] = {
        {{0, 1, 0}, 2},       {{0, 3, 0}, 2},        {{22, 0, 0}, 3},    {{24, 0, 0}, 3},
        {{5, 1.5f, 5}, 2.5f}, {{-9, 1.5f, 6}, 2.2f}, {{-9, 1.5f, 6}, 3}, {{3, 0.5f, -8}, 1.5f},
        {{18, 6, 18}, 6.5f},  {{0, -4, 0}, 3},       {{-30, 0, 0}, 40},  {{7.5f, 0.1f, 5}, 0.5f},
    };
    int found = 0, missed = 0;
    for (const Case& c : cases) {
        const float truth = BruteNearest(surface, c.point);
        // Points whose answer sits right at the radius would only test rounding.
        if (std::fabs(truth - c.maxDistance) < 0.1f) ADD_FAILURE() << "ambiguous case " << c.point.x;
        std::optional<Vec3> got = w.nav.SamplePosition(c.point, c.maxDistance);
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z
                                        << " r " << c.maxDistance << " nearest " << truth);
        if (truth > c.maxDistance) {
            EXPECT_FALSE(got.has_value());
            ++missed;
            continue;
        }
        ASSERT_TRUE(got.has_value());
        ++found;
        EXPECT_LE(Vec3::Distance(*got, c.point), c.maxDistance);
        // Distances are compared rather than points, because several points can be equally near,
        // as on opposite sides of a box.
        EXPECT_NEAR(Vec3::Distance(*got, c.point), truth, 0.05f);
    }
    // Keeps both branches in use if the cases or the mesh settings change.
    EXPECT_GE(found, 5);
    EXPECT_GE(missed, 3);
}

TEST(NavMeshBuild, NothingToSampleWithoutTilesOrBeforeTheyAreBuilt) {
    NavTestWorld w;
    w.Floor(-20, 20, -20, 20);
    EXPECT_FALSE(w.nav.SamplePosition(Vec3::zero(), 5).has_value());
    w.nav.BuildAround(Vec3::zero(), 1.0f);
    EXPECT_TRUE(w.nav.SamplePosition(Vec3::zero(), 5).has_value());
    // A negative radius finds nothing, even with built ground just below.
    EXPECT_FALSE(w.nav.SamplePosition({0, 1, 0}, -1).has_value());
}
