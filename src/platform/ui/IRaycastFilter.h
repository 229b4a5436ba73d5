#pragma once

#include "math/Vec2.h"

// A component that may refuse a touch that landed on its element (or on any element under it).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vec2& screenPoint) const = 0;
};
