#pragma once

#include "math/Bounds.h"
#include "math/Mat4.h"

// The six planes of a view-projection matrix, for culling boxes against the camera's view.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (it may still be outside near a corner).
    bool Intersects(const Bounds& box) const;

private:
    Vec4 planes[6];
};
