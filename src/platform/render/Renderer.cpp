/*
 * Works out a renderer's world-space box from its mesh's local box and the object's matrix.
 */
#include "render/Renderer.h"

#include <cmath>

#include "scene/Transform.h"

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = MeshToDraw();
    if (!mesh) return Bounds(transform().position(), Vec3::zero());
    return TransformBounds(mesh->GetBounds(), transform().localToWorldMatrix());
}

Bounds Renderer::TransformBounds(const Bounds& local, const Mat4& m) {
    Vec3 center = m.MultiplyPoint3x4(local.center);
    Vec3 half;
    // Absolute values keep the half-sizes positive under rotation: extents (2, 1, 1) turned 90
    // degrees about z become (1, 2, 1).
    for (int row = 0; row < 3; ++row)
        half[row] = std::fabs(m.m[0][row]) * local.extents.x + std::fabs(m.m[1][row]) * local.extents.y +
                    std::fabs(m.m[2][row]) * local.extents.z;
    Bounds b;
    b.center = center;
    b.extents = half;
    return b;
}
