/*
 * Builds the ground of one city block as coloured surfaces, cut to a rectangle so that a block can
 * be divided among several meshes. BlockGround::Add picks the route by block kind: sea adds
 * nothing, a beach becomes a grid of sloping triangles, and the rest is a stack of flat patches
 * from asphalt up to paths. Clip carries the rectangle through all of it. BeachHeight is the
 * single source of the sand's slope, and CoversSquare asks it whether a square stays above the
 * water.
 */
#include "content/city/BlockGround.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityPalette.h"
#include "content/city/CityShapes.h"

namespace P = CityPalette;

namespace {
struct Clip {
    float x0, z0, x1, z1;
    // Keeps the part of the patch inside the rectangle. A patch wholly outside comes out inverted,
    // as when 12 to 15 cut to 0 to 10 gives 12 to 10, and is passed on like that, so this relies
    // on CityShapes::Patch to cope with it.
    void Patch(MeshBuilder& b, float ax, float az, float bx, float bz, float y, const Color& c) const {
        CityShapes::Patch(b, std::max(ax, x0), std::max(az, z0), std::min(bx, x1), std::min(bz, z1), y, c);
    }
    // Both limits count as inside, so a curb lying exactly on the border of two rectangles is
    // drawn in both and missed by neither.
    bool HasX(float x) const { return x >= x0 && x <= x1; }
    bool HasZ(float z) const { return z >= z0 && z <= z1; }
};

Color InteriorColor(BlockKind k) {
    switch (k) {
        case BlockKind::Park:
        case BlockKind::Residence:
            return P::Grass;
        case BlockKind::Downtown:
            return Color::Hex(0xC9C3B6);
        default:
            return P::Pavement;
    }
}

// Draws the upright faces between road and pavement; the pavement's top is laid by Add. Each pass
// of `s` does two of the four sides, the one at x and the one at z, facing away from the block.
void Curbs(MeshBuilder& b, const Clip& clip, const Vec3& c, float e) {
    float top = CityPlan::kCurbHeight;
    for (float s : {-1.0f, 1.0f}) {
        float x = c.x + s * e, z = c.z + s * e;
        float lo = std::max(c.z - e, clip.z0), hi = std::min(c.z + e, clip.z1);
        if (clip.HasX(x) && hi > lo)
            CityShapes::Quad(b, {x, 0, lo}, {x, 0, hi}, {x, top, hi}, {x, top, lo}, {s, 0, 0}, P::Curb);
        lo = std::max(c.x - e, clip.x0);
        hi = std::min(c.x + e, clip.x1);
        if (clip.HasZ(z) && hi > lo)
            CityShapes::Quad(b, {lo, 0, z}, {hi, 0, z}, {hi, top, z}, {lo, top, z}, {0, 0, s}, P::Curb);
    }
}

// Dashed centre lines on the block's -x and -z streets and zebra stripes at its corners.
void Markings(MeshBuilder& b, const Clip& clip, const Vec3& c, float half, float e) {
    const float y = 0.02f;
    // Dashes are 3 long with gaps of 3. With `e` at 20 they start at -18, -12, 0 short of nothing
    // else than the step of 6, and the last runs from 12 to 15.
    for (float t = -e + 2.0f; t < e - 2.0f; t += 6.0f) {
        clip.Patch(b, c.x - half - 0.15f, c.z + t, c.x - half + 0.15f, c.z + t + 3.0f, y, P::RoadLine);
        clip.Patch(b, c.x + t, c.z - half - 0.15f, c.x + t + 3.0f, c.z - half + 0.15f, y, P::RoadLine);
    }
    // Zebra crossings just past each corner, stripes running with the traffic, on this block's half of the
    // road.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            // The crossing is 4.5 long and ends 0.5 before the corner. For a negative `sz` the two
            // values come out in falling order, which is why they are sorted with min and max
            // below.
            float z0 = c.z + sz * (e - 5.0f), z1 = c.z + sz * (e - 0.5f);
            float x0 = c.x + sx * (e - 5.0f), x1 = c.x + sx * (e - 0.5f);
            // `half - e` is the half width of the road, so the stripes stop at its centre. They
            // are 0.56 wide and 1.1 apart, and one `k` serves the streets along both axes.
            for (float k = 0.5f; k < half - e; k += 1.1f) {
                float x = c.x + sx * (e + k), z = c.z + sz * (e + k);
                clip.Patch(b, x - 0.28f, std::min(z0, z1), x + 0.28f, std::max(z0, z1), y, Color::white());
                clip.Patch(b, std::min(x0, x1), z - 0.28f, std::max(x0, x1), z + 0.28f, y, Color::white());
            }
        }
    }
}

// The grid has the same number of cells both ways, so the cells are only square if the rectangle
// is. Neighbouring cells compute a shared corner from the same position, which keeps the sand free
// of cracks.
void Beach(MeshBuilder& b, const CityPlan& plan, const Clip& clip, int cells) {
    float dx = (clip.x1 - clip.x0) / static_cast<float>(cells),
          dz = (clip.z1 - clip.z0) / static_cast<float>(cells);
    auto at = [&](int i, int k) {
        float x = clip.x0 + dx * static_cast<float>(i), z = clip.z0 + dz * static_cast<float>(k);
        return Vec3(x, BlockGround::BeachHeight(plan, x, z), z);
    };
    for (int k = 0; k < cells; ++k) {
        for (int i = 0; i < cells; ++i) {
            Vec3 a = at(i, k), bb = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
            // The lowest corner decides for the whole cell. With the sea at -1, a cell is dropped
            // below -2.5 and darkened below -0.6.
            float low = std::min(std::min(a.y, bb.y), std::min(c.y, d.y));
            if (low < BlockGround::kSeaLevel - 1.5f) continue;  // deep under the sea
            Color sand = low < BlockGround::kSeaLevel + 0.4f ? P::WetSand : P::Sand;
            CityShapes::Tri(b, a, bb, c, Vec3::up(), sand);
            CityShapes::Tri(b, a, c, d, Vec3::up(), sand);
        }
    }
}
}  // namespace

float BlockGround::BeachHeight(const CityPlan& plan, float x, float z) {
    float r = std::sqrt(x * x + z * z);
    float toShore = plan.CoastRadius(x, z) - r;  // positive inland
    // The slope is linear: sea level at the shore, curb height from 40 units inland, where the
    // beach meets the pavement without a step. Out at sea it keeps falling until 80 units from the
    // shore and is level beyond.
    return kSeaLevel + (CityPlan::kCurbHeight - kSeaLevel) * std::clamp(toShore / 40.0f, -2.0f, 1.0f);
}

bool BlockGround::CoversSquare(const CityPlan& plan, Vec2 lo, Vec2 hi, float clearance) {
    // Sampled finer than the coast bends: its sharpest wiggle spans hundreds of units.
    constexpr float kSpacing = 2.5f;
    // Rounding up keeps the step at or below the spacing: a side of 10 gives 4 steps and 5
    // samples. At least one step is kept so that a square of no width does not divide by zero.
    const int nx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kSpacing)));
    const int nz = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / kSpacing)));
    auto dry = [&](float x, float z) { return BeachHeight(plan, x, z) > kSeaLevel + clearance; };
    for (int i = 0; i <= nx; ++i) {
        const float x = lo.x + (hi.x - lo.x) * static_cast<float>(i) / static_cast<float>(nx);
        if (!dry(x, lo.y) || !dry(x, hi.y)) return false;
    }
    for (int k = 0; k <= nz; ++k) {
        const float z = lo.y + (hi.y - lo.y) * static_cast<float>(k) / static_cast<float>(nz);
        if (!dry(lo.x, z) || !dry(hi.x, z)) return false;
    }
    return true;
}

// Surfaces are stacked in small height steps, 0.02 between those that overlap closely, because
// surfaces at the same height would flicker. Change one height and the ones above it must follow.
void BlockGround::Add(MeshBuilder& out, const CityPlan& plan, const BlockPlan& block, float x0, float z0,
                      float x1, float z1, Detail detail) {
    Clip clip{x0, z0, x1, z1};
    if (block.kind == BlockKind::Sea) return;
    if (block.kind == BlockKind::Beach) {
        // Full detail uses cells of at most 6 units along x, so a width of 50 gives 9; plain
        // detail always uses 3.
        int cells = detail == Detail::Full ? static_cast<int>(std::ceil((x1 - x0) / 6.0f)) : 3;
        Beach(out, plan, clip, cells);
        return;
    }
    const Vec3& c = block.center;
    float half = plan.layout().CellSize(2) * 0.5f;
    // `half` reaches to the middle of the surrounding streets, so taking off half a road leaves
    // the pavement's edge.
    float e = half - CityPlan::kRoadHalfWidth;
    float in = plan.InteriorHalf();
    float top = CityPlan::kCurbHeight;
    clip.Patch(out, c.x - half, c.z - half, c.x + half, c.z + half, 0.0f, P::Asphalt);
    // Plain detail drops the markings and the upright curb faces but keeps the pavement at its
    // raised height.
    if (detail == Detail::Full) {
        Markings(out, clip, c, half, e);
        Curbs(out, clip, c, e);
    }
    clip.Patch(out, c.x - e, c.z - e, c.x + e, c.z + e, top, P::Pavement);
    clip.Patch(out, c.x - in, c.z - in, c.x + in, c.z + in, top + 0.02f, InteriorColor(block.kind));
    for (const auto& p : block.paths)
        clip.Patch(out, p[0], p[1], p[2], p[3], top + 0.04f, P::Path);
}
