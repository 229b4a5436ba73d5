#pragma once

#include "scene/Engine.h"

// Rocks its object to and fro about the local z axis: flags, hanging signs, palm tops.
class sinrot : public Component {
public:
    float speed = 2.0f;
    float angle = 20.0f;
    float t = 0.0f;

    void Update() override;
};
