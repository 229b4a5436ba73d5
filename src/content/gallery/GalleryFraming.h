#pragma once

#include "math/Bounds.h"
#include "math/Quat.h"
#include "math/Vec3.h"

// Where the gallery's camera stands to show one page: looking at `target` from `distance` away,
// pitched down by `pitch` degrees, from the -z side (turned by a yaw while it looks round).
struct GalleryFraming {
    Vec3 target;
    float distance = 10.0f;
    float pitch = kPitch;

    Quat Rotation(float yaw) const { return Quat::Euler(pitch, yaw, 0.0f); }
    Vec3 Eye(float yaw) const { return target - Rotation(yaw) * Vec3::forward() * distance; }

    // The nearest view that holds the whole box inside the picture, leaving a band at the bottom for
    // the labels and one at the top for the page's title.
    static GalleryFraming Fit(const Bounds& box, float pitch, float fieldOfViewY, float aspect);
    // The corners' extent in the picture at this framing: x and y in -1..1 across the view.
    void Extent(const Bounds& box, float fieldOfViewY, float aspect, float& maxX, float& minY,
                float& maxY) const;

    static constexpr float kPitch = 16.0f;
    static constexpr float kFieldOfView = 40.0f;
    static constexpr float kSide = 0.9f;
    static constexpr float kBottom = -0.72f;
    static constexpr float kTop = 0.8f;
};
