#pragma once

#include <string>

// A control a player can touch, by its dump name, and the window point (pixels from the top
// left) at its centre. Plain data: whatever plays from it needs neither the scene nor the game.
struct ControlSpot {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
};
