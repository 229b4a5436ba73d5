#pragma once

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "scene/Ref.h"
#include "scene/Transform.h"

// Where one HUD control stands when shown and when hidden.
struct UIPos {
    Ref<Transform> transform;
    Vec3 showPos;
    Vec3 hidePos;
    // The anchor point of the control's rectangle when showPos was taken: a control stands at its
    // anchors, so when the screen changes size and the anchor moves, showPos moves with it.
    Vec2 showAnchor;
};
