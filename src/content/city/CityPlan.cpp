/*
 * Turns a seed into a city layout. The constructor draws the phases of the coast and gives every
 * block a kind; Block() then fills in a block's contents on the first request and keeps them. Each
 * planning step seeds its own CityRandom from the city seed, the block's indices and a step number
 * from 1 to 6, so the order of requests does not matter and a change to one step's draws leaves
 * the other steps' numbers alone. Street props come last, because hanging signs are placed from
 * the finished buildings.
 */
#include "content/city/CityPlan.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityPalette.h"
#include "content/city/CityRandom.h"
#include "math/Mathf.h"

namespace {
constexpr float kDowntownRadius = 420.0f;
constexpr float kInnerRadius = 850.0f;

// The four street sides of a block: outward direction and the yaw that faces it.
struct Side {
    float nx, nz, yaw;
};
constexpr Side kSides[4] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}};

// Lets the planners lay out one side and repeat it for all four. `along` runs at right angles to
// the outward direction and turns with it: towards +x on the +z side, towards -z on the +x side,
// where out 10 and along 3 give the offset (10, 0, -3).
Vec3 OnSide(const BlockPlan& b, const Side& s, float out, float along) {
    return b.center + Vec3(s.nx * out + s.nz * along, 0.0f, s.nz * out - s.nx * along);
}

struct Split {
    int nx, nz;
};
}  // namespace

CityPlan::CityPlan(uint32_t seed, const CityGridLayout& layout)
    : citySeed(seed), gridLayout(layout), perSide(layout.CellsPerSide(2)) {
    CityRandom r(seed, -1);
    // These must be drawn before PlanKinds runs, which reads them through CoastRadius.
    for (float& p : coastPhase)
        p = r.Range(0.0f, 2.0f * Mathf::PI);
    PlanKinds();
    blocks.resize(kinds.size());
}

float CityPlan::CoastRadius(float x, float z) const {
    float a = std::atan2(z, x);
    float edge = gridLayout.HalfExtent();
    // The waves add or take at most 0.14, so the shore stays between 0.64 and 0.92 of the half
    // extent, inside the grid. The angle's multipliers are whole numbers, which makes the curve
    // close where atan2 jumps from pi to -pi.
    return edge * (0.78f + 0.07f * std::sin(3.0f * a + coastPhase[0]) +
                   0.045f * std::sin(5.0f * a + coastPhase[1]) + 0.025f * std::sin(2.0f * a + coastPhase[2]));
}

BlockKind CityPlan::KindAt(int bx, int bz) const {
    if (bx < 0 || bz < 0 || bx >= perSide || bz >= perSide) return BlockKind::Sea;
    return kinds[static_cast<size_t>(bz * perSide + bx)];
}

void CityPlan::PlanKinds() {
    kinds.assign(static_cast<size_t>(perSide * perSide), BlockKind::Sea);
    float block = gridLayout.CellSize(2);
    for (int bz = 0; bz < perSide; ++bz) {
        for (int bx = 0; bx < perSide; ++bx) {
            Vec3 c = gridLayout.CellCenter(2, bx, bz);
            float r = std::sqrt(c.x * c.x + c.z * c.z);
            float coast = CoastRadius(c.x, c.z);
            CityRandom rnd(citySeed, bx, bz, 1);
            // One roll serves whichever ring the block falls in, and the cuts below are
            // cumulative: in the middle ring a roll of 0.3 passes 0.15 and 0.27, then lands under
            // 0.47 and gives Downtown.
            float roll = rnd.Value();
            BlockKind k;
            if (r > coast + 0.4f * block)
                k = BlockKind::Sea;
            else if (r > coast - block)
                k = BlockKind::Beach;
            else if (r < kDowntownRadius)
                k = roll < 0.1f ? BlockKind::Park : BlockKind::Downtown;
            else if (r < kInnerRadius)
                k = roll < 0.15f   ? BlockKind::Park
                    : roll < 0.27f ? BlockKind::Residence
                    : roll < 0.47f ? BlockKind::Downtown
                                   : BlockKind::Shops;
            else
                k = roll < 0.18f ? BlockKind::Park : roll < 0.4f ? BlockKind::Shops : BlockKind::Residence;
            kinds[static_cast<size_t>(bz * perSide + bx)] = k;
        }
    }
    // The world origin is a crossing; a park on one corner of it gives the first view some air.
    int mid = perSide / 2;
    // Runs within the constructor, before any block can be planned, so no kept plan holds the
    // earlier kind.
    if (mid > 0 && KindAt(mid, mid) != BlockKind::Sea)
        kinds[static_cast<size_t>(mid * perSide + mid)] = BlockKind::Park;
}

// Though const, the first request for a block writes the cache, so threads sharing a plan must not
// call this at the same time. The cache keeps its size after construction and each plan has its
// own allocation, so a returned reference stays valid as long as the CityPlan. Indices outside the
// grid share one empty Sea plan whose bx and bz are 0, not the ones asked for.
const BlockPlan& CityPlan::Block(int bx, int bz) const {
    static const BlockPlan kOutside;
    if (bx < 0 || bz < 0 || bx >= perSide || bz >= perSide) return kOutside;
    auto& slot = blocks[static_cast<size_t>(bz * perSide + bx)];
    if (slot) return *slot;
    slot = std::make_unique<BlockPlan>();
    BlockPlan& b = *slot;
    b.bx = bx;
    b.bz = bz;
    b.kind = KindAt(bx, bz);
    b.center = gridLayout.CellCenter(2, bx, bz);
    switch (b.kind) {
        case BlockKind::Sea:
            return b;
        case BlockKind::Beach:
            PlanBeach(b);
            return b;
        case BlockKind::Downtown:
            PlanTowers(b, true);
            break;
        case BlockKind::Shops:
            PlanTowers(b, false);
            break;
        case BlockKind::Park:
            PlanPark(b);
            break;
        case BlockKind::Residence:
            PlanResidence(b);
            break;
    }
    PlanStreetProps(b);
    return b;
}

void CityPlan::PlanTowers(BlockPlan& b, bool downtown) const {
    CityRandom rnd(citySeed, b.bx, b.bz, 2);
    // {1, 1} must stay last: Range(6) cannot reach it, which keeps a single building over the
    // whole block to downtown.
    static constexpr Split kSplits[] = {{2, 2}, {2, 1}, {1, 2}, {3, 2}, {2, 3}, {3, 3}, {1, 1}};
    Split split = kSplits[rnd.Range(downtown ? 7 : 6)];
    float h = InteriorHalf();
    float r = std::sqrt(b.center.x * b.center.x + b.center.z * b.center.z);
    // Falls from 80 at the city's centre to 28 at the downtown radius, 54 halfway. Downtown blocks
    // also occur beyond that radius; the clamp below keeps them at 12 or more before rounding.
    float tall = downtown ? Mathf::Lerp(80.0f, 28.0f, r / kDowntownRadius) : 22.0f;
    float lotX = 2.0f * h / static_cast<float>(split.nx), lotZ = 2.0f * h / static_cast<float>(split.nz);
    for (int iz = 0; iz < split.nz; ++iz) {
        for (int ix = 0; ix < split.nx; ++ix) {
            // An empty lot now and then becomes a little square with a tree.
            if (split.nx * split.nz > 2 && rnd.Chance(0.08f)) {
                b.trees.push_back(
                    {b.center + Vec3(-h + (ix + 0.5f) * lotX, 0, -h + (iz + 0.5f) * lotZ), 0, 0});
                continue;
            }
            float x0 = b.center.x - h + ix * lotX, z0 = b.center.z - h + iz * lotZ;
            float x1 = x0 + lotX, z1 = z0 + lotZ;
            // Inner sides step back a little so neighbours read as separate buildings.
            float inset = 0.8f;
            // Outer edges keep the fixed 0.8, which also lets them pass the `h - 1.5f` test for
            // hanging signs. Two facing inner edges leave a gap of 2 to 6 between neighbours.
            x0 += ix == 0 ? inset : rnd.Range(1.0f, 3.0f);
            z0 += iz == 0 ? inset : rnd.Range(1.0f, 3.0f);
            x1 -= ix == split.nx - 1 ? inset : rnd.Range(1.0f, 3.0f);
            z1 -= iz == split.nz - 1 ? inset : rnd.Range(1.0f, 3.0f);
            float height = downtown ? std::clamp(tall * rnd.Range(0.45f, 1.0f), 12.0f, 80.0f)
                                    : rnd.Range(6.0f, tall) * (rnd.Chance(0.15f) ? 1.5f : 1.0f);
            // Snaps to a multiple of 3.5, plus 1: 20 becomes 22. The rounding follows the clamp,
            // so 80 ends as 81.5.
            height = std::round(std::clamp(height, 5.0f, 80.0f) / 3.5f) * 3.5f + 1.0f;
            PlanBuilding bld{x0,
                             z0,
                             x1,
                             z1,
                             height,
                             CityPalette::Walls[static_cast<size_t>(
                                 rnd.Range(static_cast<int>(CityPalette::Walls.size())))],
                             downtown ? rnd.Chance(0.4f) : rnd.Chance(0.85f),
                             static_cast<uint32_t>(rnd.Next())};
            b.buildings.push_back(bld);
        }
    }
    // A flag on the roof of the tallest tower of a downtown block.
    if (!downtown || b.buildings.empty()) return;
    // Every lot can turn into a square, so the empty list has to return above before the iterator
    // is used.
    auto tallest =
        std::max_element(b.buildings.begin(), b.buildings.end(),
                         [](const PlanBuilding& a, const PlanBuilding& c) { return a.height < c.height; });
    Vec3 top = tallest->Center();
    top.y = tallest->height;
    b.props.push_back({PropKind::Flag, {top, rnd.Range(0.0f, 360.0f), 0}});
}

void CityPlan::PlanStreetProps(BlockPlan& b) const {
    CityRandom rnd(citySeed, b.bx, b.bz, 3);
    float out = InteriorHalf() + kPavementWidth * 0.5f + 0.6f;
    bool green = b.kind != BlockKind::Downtown;
    for (const Side& s : kSides) {
        for (int k = 0; k <= 8; ++k) {
            float along = -32.0f + 8.0f * static_cast<float>(k);
            PlanPoint at{OnSide(b, s, out, along), s.yaw, 0};
            if (k % 4 == 0) {
                b.props.push_back({PropKind::Lamp, at});
                continue;
            }
            float roll = rnd.Value();
            // The cut for benches is 0.55 in both cases, so they take what trees give up: 10
            // percent of the spots on green blocks, 33 percent downtown. A roll of 0.76 or more
            // leaves the spot empty.
            if (roll < (green ? 0.45f : 0.22f)) {
                at.variant = rnd.Range(2);
                b.props.push_back({PropKind::Tree, at});
            } else if (roll < 0.55f) {
                at.position = OnSide(b, s, out - 1.2f, along);
                b.props.push_back({PropKind::Bench, at});
            } else if (roll < 0.63f) {
                b.props.push_back({PropKind::Bin, at});
            } else if (roll < 0.68f) {
                b.props.push_back({PropKind::Hydrant, at});
            } else if (roll < 0.76f) {
                b.props.push_back({PropKind::Sign, at});
            }
        }
    }
    // Hanging signs over the shop fronts that face a street.
    for (const PlanBuilding& bld : b.buildings) {
        if (!bld.shop) continue;
        float h = InteriorHalf();
        for (const Side& s : kSides) {
            // Distance from the block's centre to the building's wall on this side. A wall on the
            // block's edge lies at h - 0.8 and can get a sign; one facing a neighbouring lot falls
            // short of the limit.
            float face = s.nx != 0 ? (s.nx > 0 ? bld.x1 - b.center.x : b.center.x - bld.x0)
                                   : (s.nz > 0 ? bld.z1 - b.center.z : b.center.z - bld.z0);
            if (face < h - 1.5f || !rnd.Chance(0.5f)) continue;
            float along =
                s.nx != 0 ? (bld.z0 + bld.z1) * 0.5f - b.center.z : (bld.x0 + bld.x1) * 0.5f - b.center.x;
            // Turns the world offset into OnSide's direction: on the +x side a wall centred at z =
            // -10 needs along = 10, which OnSide turns back into -10.
            along = s.nx != 0 ? -s.nx * along : s.nz * along;
            Vec3 p = OnSide(b, s, face + 0.2f, along + 3.0f);
            p.y = 4.6f;
            b.props.push_back({PropKind::HangingSign, {p, s.yaw, rnd.Range(5)}});
        }
    }
}

void CityPlan::PlanPark(BlockPlan& b) const {
    CityRandom rnd(citySeed, b.bx, b.bz, 4);
    float h = InteriorHalf();
    const Vec3 c = b.center;
    b.paths.push_back({c.x - h, c.z - 2.0f, c.x + h, c.z + 2.0f});
    b.paths.push_back({c.x - 2.0f, c.z - h, c.x + 2.0f, c.z + h});
    for (const Side& s : kSides) {
        for (float along = -h + 2.0f; along < h - 1.0f; along += 4.0f) {
            if (std::fabs(along) < 3.0f) continue;  // the path's gate
            b.fences.push_back({OnSide(b, s, h - 0.6f, along), s.yaw, 0});
        }
    }
    // Only a placed tree advances i, so the limit on tries is what ends the loop when 18 do not
    // fit.
    for (int i = 0, tries = 0; i < 18 && tries < 200; ++tries) {
        float x = rnd.Range(-h + 4.0f, h - 4.0f), z = rnd.Range(-h + 4.0f, h - 4.0f);
        // Keeps trees off the paths and 12 units from the fountain: (5, 5) clears both paths, but
        // its 50 is below 144.
        if (std::fabs(x) < 4.5f || std::fabs(z) < 4.5f || x * x + z * z < 144.0f) continue;
        b.trees.push_back({c + Vec3(x, 0, z), rnd.Range(0.0f, 360.0f), rnd.Range(2)});
        ++i;
    }
    b.props.push_back({PropKind::Fountain, {c, 0, 0}});
    for (const Side& s : kSides) {
        b.props.push_back({PropKind::Bench, {OnSide(b, s, 16.0f, 3.6f), s.yaw + 90.0f, 0}});
        b.props.push_back({PropKind::Lamp, {OnSide(b, s, 24.0f, -3.2f), s.yaw + 90.0f, 0}});
    }
    Vec3 pole = c + Vec3(h - 8.0f, 0, h - 8.0f);
    b.props.push_back({PropKind::Flag, {pole, rnd.Range(0.0f, 360.0f), 0}});
}

void CityPlan::PlanResidence(BlockPlan& b) const {
    CityRandom rnd(citySeed, b.bx, b.bz, 5);
    float h = InteriorHalf();
    float lot = 2.0f * h / 4.0f;
    const Vec3 c = b.center;
    for (int iz = 0; iz < 4; ++iz) {
        for (int ix = 0; ix < 4; ++ix) {
            bool outer = ix == 0 || iz == 0 || ix == 3 || iz == 3;
            Vec3 lotCenter = c + Vec3(-h + (ix + 0.5f) * lot, 0, -h + (iz + 0.5f) * lot);
            if (!outer) {
                if (rnd.Chance(0.7f))
                    b.trees.push_back(
                        {lotCenter + Vec3(rnd.Range(-4.f, 4.f), 0, rnd.Range(-4.f, 4.f)), 0, rnd.Range(2)});
                continue;
            }
            // Face the nearer street; corner lots pick one of their two.
            const Side* face = iz == 3   ? &kSides[0]
                               : iz == 0 ? &kSides[2]
                               : ix == 3 ? &kSides[1]
                                         : &kSides[3];
            // Only corner lots reach the draw, since && stops earlier for the others. Lot (3, 3)
            // starts out facing +z and turns to +x half the time.
            if ((ix == 0 || ix == 3) && (iz == 0 || iz == 3) && rnd.Chance(0.5f))
                face = ix == 3 ? &kSides[1] : &kSides[3];
            Vec3 front(face->nx, 0, face->nz);
            b.houses.push_back({lotCenter + front * 1.5f, face->yaw, rnd.Range(4)});
            b.trees.push_back({lotCenter - front * 6.5f + Vec3(front.z, 0, front.x) * rnd.Range(-4.f, 4.f), 0,
                               rnd.Range(2)});
            // Runs from 5 in front of the lot's centre to 0.5 past the interior's edge, onto the
            // pavement. `front` can point to negative x or z, hence the min and max below; the 0.9
            // is added only across the walk, making it 1.8 wide.
            Vec3 walk0 = lotCenter + front * 5.0f, walk1 = lotCenter + front * (lot * 0.5f + 0.5f);
            b.paths.push_back({std::min(walk0.x, walk1.x) - (face->nx ? 0.f : 0.9f),
                               std::min(walk0.z, walk1.z) - (face->nz ? 0.f : 0.9f),
                               std::max(walk0.x, walk1.x) + (face->nx ? 0.f : 0.9f),
                               std::max(walk0.z, walk1.z) + (face->nz ? 0.f : 0.9f)});
        }
    }
    // A low fence along the pavement, open at every front walk, and one around the shared garden.
    for (const Side& s : kSides) {
        for (float along = -h + 2.0f; along < h - 1.0f; along += 4.0f) {
            // Position within the lot, whose walk lies at the middle. With a lot of 16, for
            // instance, along + h = 22 gives 6, which is 2 from the middle, so that piece is left
            // out.
            float inLot = std::fmod(along + h, lot);
            if (std::fabs(inLot - lot * 0.5f) < 2.5f) continue;
            b.fences.push_back({OnSide(b, s, h - 0.4f, along), s.yaw, 1});
        }
        for (float along = -lot + 2.0f; along < lot; along += 4.0f)
            b.fences.push_back({OnSide(b, s, lot, along), s.yaw, 1});
    }
}

void CityPlan::PlanBeach(BlockPlan& b) const {
    CityRandom rnd(citySeed, b.bx, b.bz, 6);
    float half = gridLayout.CellSize(2) * 0.5f;
    for (int i = 0; i < 5; ++i) {
        Vec3 p = b.center + Vec3(rnd.Range(-half + 6, half - 6), 0, rnd.Range(-half + 6, half - 6));
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        // A palm out at sea or within 8 of the shore is dropped, not tried again, so a beach holds
        // from none to five.
        if (r > CoastRadius(p.x, p.z) - 8.0f) continue;
        b.props.push_back({PropKind::Palm, {p, rnd.Range(0.0f, 360.0f), rnd.Range(3)}});
    }
}
