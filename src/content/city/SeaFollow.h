#pragma once

#include "scene/Engine.h"

// Keeps the fine wave grid under the camera, moved in whole grid steps so the waves never slide.
class SeaFollow : public Component {
public:
    float step = 25.0f;
    void LateUpdate() override;
};
