#pragma once

#include "render/RenderSettings.h"
#include "scene/Engine.h"

// A picture taken from high above the city would be nothing but haze in the game's 200-unit fog;
// for such a survey camera the fog is pushed out with the height, once the scene has set its own.
class SurveyFog : public Component {
public:
    float height = 0.0f;
    void Start() override {
        if (height <= 10.0f) return;
        RenderSettings::fogStartDistance = 2.0f + height * 0.5f;
        RenderSettings::fogEndDistance = 200.0f + 6.0f * height;
    }
};
