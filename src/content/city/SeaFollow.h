#pragma once

#include <functional>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "scene/Engine.h"

// Keeps the fine wave grid under the camera, moved in whole grid steps so the waves never slide.
// Given where the land stands above the waves, it switches off the grid's tiles the land covers
// (the camera over the city sees none of them, and they would cost as much as a district).
class SeaFollow : public Component {
public:
    // Whether the ground covers the whole square from `lo` to `hi` (x, z) above the highest wave.
    using Covered = std::function<bool(Vec2 lo, Vec2 hi)>;

    float step = 25.0f;
    void LateUpdate() override;
    void SetLand(Covered covered);

private:
    void HideCoveredTiles();

    Covered land;
    bool placed = false;
    Vec3 placedAt;
};
