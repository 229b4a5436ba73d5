#pragma once

#include "math/Bounds.h"

struct NavGeometry;

// Where the static walkable world comes from. A tile build asks for every triangle that may
// overlap its box; handing over a few extra is fine, missing one leaves a hole.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual void Collect(const Bounds& area, NavGeometry& out) = 0;
};
