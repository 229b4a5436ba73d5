#pragma once

#include "math/Vec3.h"
#include "scene/Component.h"

class Text;

// Keeps its interface element (on a screen-space canvas) hanging under a point of the world, so
// that a label stays under its object while the camera moves.
class GalleryLabel : public Component {
public:
    Ref<Transform> target;
    // In the target's space.
    Vec3 offset;
    // The room the label has across, in world units at the anchor: a longer label wraps to fit.
    float width = 0.0f;
    Ref<Text> text;

    void LateUpdate() override;
    // The world point the label hangs from.
    Vec3 Anchor() const;
};
