#pragma once

#include "scene/Component.h"

// Removes a one-shot effect (a burst of blood) once it has played out.
class DestroyAfter : public Component {
public:
    float seconds = 1.0f;

    explicit DestroyAfter(float s = 1.0f) : seconds(s) {}
    void Update() override;

private:
    float elapsed = 0.0f;
};
