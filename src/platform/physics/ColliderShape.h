#pragma once

#include <memory>

#include "math/Vec3.h"

class Mesh;

// The geometry a collider describes, in its object's local space before scaling. The physics
// world turns it into the library's shapes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size = Vec3::one();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const Mesh> mesh;
};
