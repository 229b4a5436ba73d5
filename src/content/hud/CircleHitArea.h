#pragma once

#include "scene/Component.h"
#include "ui/IRaycastFilter.h"

// A round button takes only the touches inside its circle, so that a thumb in the corner
// between two buttons presses neither by accident.
class CircleHitArea : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vec2& screenPoint) const override;
};
