#pragma once

#include "content/city/CityPlan.h"
#include "render/MeshBuilder.h"

// The ground of a block in world space, cut to a rectangle: road with its markings, pavement
// and curb, and the interior (plaza, lawn, paths, or the sloping sand of a beach).
class BlockGround {
public:
    enum class Detail { Full, Plain };

    static void Add(MeshBuilder& out, const CityPlan& plan, const BlockPlan& block, float x0, float z0,
                    float x1, float z1, Detail detail);
    // Height of the beach at a point: level inland, sloping under the sea at the shore.
    static float BeachHeight(const CityPlan& plan, float x, float z);
    static constexpr float kSeaLevel = -1.0f;
    // Whether the ground stands over the whole square from `lo` to `hi` (x, z) higher than `clearance`
    // above the sea. The beach only falls toward the shore, so the square's edge is its lowest part.
    static bool CoversSquare(const CityPlan& plan, Vec2 lo, Vec2 hi, float clearance);
};
