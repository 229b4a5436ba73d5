#pragma once

#include <vector>

#include "math/Bounds.h"
#include "navigation/NavGeometry.h"

// Where the static walkable world comes from. A tile build asks for every triangle that may
// overlap its box; handing over a few extra is fine, missing one leaves a hole.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual void Collect(const Bounds& area, NavGeometry& out) = 0;
    // The same for several boxes at once, into one geometry each; a source that must look through
    // everything it has for every box looks once.
    virtual void CollectEach(const std::vector<Bounds>& areas, std::vector<NavGeometry>& out) {
        out.assign(areas.size(), NavGeometry());
        for (size_t i = 0; i < areas.size(); ++i)
            Collect(areas[i], out[i]);
    }
};
