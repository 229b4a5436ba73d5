#pragma once

#include <functional>

#include "scene/Component.h"

class Animator;

// Holds the animator on its object in one moment of a move: once the animator has played its first
// frame, `setUp` sets its parameters, the animator is played on for `seconds`, and then it stands
// still, so that a picture taken at any later frame shows the same pose.
class GalleryPose : public Component {
public:
    std::function<void(Animator&)> setUp;
    float seconds = 0.0f;

    void Update() override;
    bool posed() const { return done; }

private:
    bool done = false;
};
