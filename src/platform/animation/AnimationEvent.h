#pragma once

#include <string>

// A moment of a clip that the animator reports to the components of its object, e.g. the frame a
// kick lands. `hasInt` tells a handler whether `intParameter` was given or is the default 0.
struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    bool hasInt = false;
    // Seconds into the clip.
    float time = 0.0f;
    // The clip's weight in the pose when it fired (1 outside blends and transitions).
    float weight = 1.0f;
};
