#pragma once

#include "math/Color.h"
#include "scene/Component.h"

enum class LightShadows { None, Hard, Soft };

// The sun: a directional light shining along its object's forward axis. The renderer uses the first
// active one; ambient light comes from RenderSettings.
class Light : public Component {
public:
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 0.62f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.85f;
};
