#pragma once

#include "scene/Engine.h"

// The city's haze is made for the street: 200 units of it hide everything a pilot would see from
// a hundred units up. It thins as the game camera climbs, so the aeroplane overlooks the city out
// to its shores, and is back as the scene set it once the camera is down among the streets.
class FlightHaze : public Component {
public:
    // Under this height the scene's own haze holds.
    static constexpr float kFromHeight = 10.0f;
    // Per unit of height over kFromHeight, the haze starts and ends this much farther out.
    static constexpr float kStartPerHeight = 0.5f;
    static constexpr float kEndPerHeight = 6.0f;

    void LateUpdate() override;

private:
    // The scene's own haze, taken anew whenever something else has set it (a scene change).
    float baseStart = 0.0f, baseEnd = 0.0f;
    float wroteStart = -1.0f, wroteEnd = -1.0f;
};
