/*
 * Resolves a line's points to world space, leaving a loop of two points or fewer open.
 */
#include "render/LineRenderer.h"

#include "scene/Transform.h"

std::vector<Vec3> LineRenderer::WorldPositions() const {
    std::vector<Vec3> out;
    out.reserve(positions.size() + 1);
    for (const Vec3& p : positions)
        out.push_back(useWorldSpace ? p : transform().TransformPoint(p));
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}
