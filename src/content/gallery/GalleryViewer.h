#pragma once

#include "scene/Engine.h"

class GalleryPager;

// The gallery's camera: it turns the pages on the left and right arrow keys and, after a moment
// on a page, swings slowly from side to side round it so the entries can be seen from an angle.
class GalleryViewer : public Component {
public:
    Ref<GalleryPager> pager;
    float swayDegrees = 35.0f;
    float swayPeriod = 36.0f;
    // Seconds each page is shown straight on before the swing starts.
    float hold = 3.0f;

    void Update() override;
    // The yaw of the swing `seconds` after the page came up.
    float Sway(float seconds) const;
};
