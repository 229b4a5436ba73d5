#pragma once

#include "math/Vec2.h"

// A lock-on sight: its size on the HUD (canvas units), its range from Dizor and how many enemies
// it locks at once. Shared by reference: an arm makes its sights once.
class SiteInfo {
public:
    Vec2 Size;
    float Distance = 0.0f;
    int MaxLockOn = 0;

    SiteInfo(const Vec2& size, float distance, int maxLockOn) : Size(size), Distance(distance), MaxLockOn(maxLockOn) {}
};
