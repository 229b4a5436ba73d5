#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/city/CityGrid.h"
#include "math/Color.h"
#include "math/Vec3.h"

// What fills one block: one level-2 cell of the grid, a square of streets around its interior.
enum class BlockKind { Sea, Beach, Downtown, Shops, Park, Residence };

enum class PropKind { Lamp, Bench, Sign, Bin, Hydrant, Tree, Palm, Flag, HangingSign, Fountain };

struct PlanBuilding {
    // Footprint corners in world x, z.
    float x0, z0, x1, z1;
    float height;
    Color wall;
    bool shop;
    uint32_t seed;

    Vec3 Center() const { return {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}; }
};

// A point where a part stands, facing `yaw` degrees.
struct PlanPoint {
    Vec3 position;
    float yaw = 0.0f;
    int variant = 0;
};

struct PlanProp {
    PropKind kind;
    PlanPoint at;
};

struct BlockPlan {
    int bx = 0, bz = 0;
    BlockKind kind = BlockKind::Sea;
    Vec3 center;
    std::vector<PlanBuilding> buildings;
    std::vector<PlanPoint> houses;
    std::vector<PlanPoint> fences;
    std::vector<PlanPoint> trees;
    std::vector<PlanProp> props;
    // Park paths and residence walks: rectangles (x0, z0, x1, z1) in world space.
    std::vector<std::array<float, 4>> paths;
};

// The whole city as plain data, decided by a seed: an island of streets and blocks in the sea.
// The kind of every block is decided up front; what a block holds is worked out the first time
// it is asked for, so a city of a thousand blocks starts in a moment.
class CityPlan {
public:
    // Street geometry shared by every block, in units from the block's edge.
    static constexpr float kRoadHalfWidth = 6.0f;
    static constexpr float kPavementWidth = 4.0f;
    static constexpr float kCurbHeight = 0.15f;

    CityPlan(uint32_t seed, const CityGridLayout& layout);

    uint32_t seed() const { return citySeed; }
    const CityGridLayout& layout() const { return gridLayout; }
    int BlocksPerSide() const { return perSide; }
    BlockKind KindAt(int bx, int bz) const;
    const BlockPlan& Block(int bx, int bz) const;
    // Half the side of a block's interior (inside the pavements).
    float InteriorHalf() const { return gridLayout.CellSize(2) * 0.5f - kRoadHalfWidth - kPavementWidth; }
    // Distance from the centre to the shore in the direction of (x, z).
    float CoastRadius(float x, float z) const;
    bool IsLand(int bx, int bz) const { return KindAt(bx, bz) != BlockKind::Sea; }

private:
    void PlanKinds();
    void PlanTowers(BlockPlan& b, bool downtown) const;
    void PlanStreetProps(BlockPlan& b) const;
    void PlanPark(BlockPlan& b) const;
    void PlanResidence(BlockPlan& b) const;
    void PlanBeach(BlockPlan& b) const;

    uint32_t citySeed;
    CityGridLayout gridLayout;
    int perSide;
    float coastPhase[3];
    std::vector<BlockKind> kinds;
    mutable std::vector<std::unique_ptr<BlockPlan>> blocks;
};
