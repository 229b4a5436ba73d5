#pragma once

#include <memory>

#include "geometry/Mesh.h"

// One mesh of a prop and the camera distance it is meant for.
struct LODs {
    float near = 0.0f;
    std::shared_ptr<Mesh> mesh;
};
