#pragma once

#include <memory>

#include "content/city/CityPlan.h"
#include "render/MeshBuilder.h"

// The looks of one planned building, in the space of an object standing at the centre of its
// footprint on the ground: the close-up with window grid, shop front and roof clutter, the mid-range
// with window bands, the far box; and its part of a merged stand-in (in world space).
class BuildingMeshes {
public:
    enum class Look { Near, Mid, Far };

    static std::shared_ptr<Mesh> Make(const PlanBuilding& b, Look look, float groundY);
    // `bands` adds the window bands, for the nearest stand-ins.
    static void AddStandIn(MeshBuilder& out, const PlanBuilding& b, bool bands, float groundY);
};
