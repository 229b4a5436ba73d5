#pragma once

class Scene;

// The advertisements in the main scene: the manager of the SDK's advertisements, the overlay that
// draws the house ones, the HUD's rewarded-advertisement button, the cross-promotion banner and the
// advertisement log overlay.
class HouseAds {
public:
    static void Add(Scene& scene);
};
