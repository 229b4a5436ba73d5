#pragma once

#include "math/Vec3.h"
#include "scene/Component.h"

// Flies its object round a vertical axis, bobbing, so that its trail draws a curve.
class DemoOrbiter : public Component {
public:
    Vec3 center;
    float radius = 4.0f;
    float degreesPerSecond = 160.0f;
    float startDegrees = 0.0f;

    void Update() override;
};
