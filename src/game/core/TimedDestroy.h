#pragma once

#include "scene/Component.h"

// Removes its scene object once the given seconds of game time have passed: a one-shot effect
// (blood, an explosion) once it has played out, a tracer after its flight.
class TimedDestroy : public Component {
public:
    float seconds = 1.0f;

    explicit TimedDestroy(float s = 1.0f) : seconds(s) {}
    void Update() override;

private:
    float elapsed = 0.0f;
};
