#pragma once

#include <string>
#include <string_view>

// Where a layer's state machine stands: which state, and how far through it. `normalizedTime`
// counts whole loops in its integer part (1.5 = halfway through the second loop).
struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    float normalizedTime = 0.0f;
    // Seconds of one pass at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};
