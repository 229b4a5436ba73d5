#pragma once

#include "math/Vec3.h"

class Transform;

// Where one HUD control stands when shown and when hidden.
struct UIPos {
    Transform* transform = nullptr;
    Vec3 showPos;
    Vec3 hidePos;
};
