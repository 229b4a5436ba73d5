#pragma once

#include "scene/Engine.h"

// Turns its object slowly about the vertical axis, for showing a model off.
class Turntable : public Component {
public:
    float degreesPerSecond = 12.0f;
    void Update() override { transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime, 0)); }
};
