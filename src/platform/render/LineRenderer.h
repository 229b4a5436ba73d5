#pragma once

#include <vector>

#include "math/Color.h"
#include "math/Vec3.h"
#include "scene/Component.h"

// A camera-facing ribbon through a list of points, its width and colour blended from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    // World points, or points in the object's space.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void SetPosition(int i, const Vec3& p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    void SetPositions(const std::vector<Vec3>& ps) { positions = ps; }
    // The points in world space, in order, the first repeated at the end for a loop.
    std::vector<Vec3> WorldPositions() const;
};
