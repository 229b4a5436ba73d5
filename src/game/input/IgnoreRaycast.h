#pragma once

#include "scene/Component.h"
#include "ui/IRaycastFilter.h"

// Makes the HUD element it sits on transparent to touches.
class IgnoreRaycast : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vec2&) const override { return false; }
};
