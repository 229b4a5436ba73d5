#pragma once

#include <deque>

#include "math/Color.h"
#include "math/Vec3.h"
#include "scene/Component.h"

// Leaves a fading ribbon behind its moving object: points older than `time` seconds drop off, and
// width and colour run from start at the object to end at the tail.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position;
        float birth = 0.0f;
    };

    float time = 1.0f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    // A new point is laid once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void LateUpdate() override;
    void Clear() { points.clear(); }
    // Oldest first; the head (the object's current position) is not among them.
    const std::deque<Point>& Points() const { return points; }
    int positionCount() const { return static_cast<int>(points.size()); }

private:
    std::deque<Point> points;
};
