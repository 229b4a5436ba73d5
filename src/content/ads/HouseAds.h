#pragma once

#include "math/Vec2.h"

class Scene;
class SceneObject;

// The advertisements in the main scene: the manager of the SDK's advertisements, the overlay that
// draws the house ones, the HUD's rewarded-advertisement button, the cross-promotion banner and the
// advertisement log overlay.
class HouseAds {
public:
    static void Add(Scene& scene);
    // The cross-promotion banner on a canvas, at `position` from `anchor`, hidden until the
    // service names a page the opener can open.
    static void AddBanner(SceneObject& canvas, Vec2 anchor, Vec2 position);
};
