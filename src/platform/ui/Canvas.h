#pragma once

#include "math/Vec2.h"
#include "scene/Component.h"

// A screen-space overlay: the root of an interface tree, drawn over the 3D view. Its rectangle is
// the screen divided by the scale factor, so children are laid out in canvas units; its
// transform is kept centred on the screen and scaled by the factor, so world x and y of every
// element are screen pixels.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    // 0 matches the width, 1 the height, in between a logarithmic blend of the two.
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in increasing order; equal orders keep the scene's order.
    int sortingOrder = 0;

    float scaleFactor() const;
    // A fixed factor; switches to ConstantPixelSize.
    void SetScaleFactor(float factor);
    void UseReferenceResolution(const Vec2& resolution, float match);

    // Canvas units.
    Vec2 size() const;

    // Places the canvas's transform for the current screen size and factor.
    void Refresh();

    void Awake() override;

private:
    float fixedFactor = 1.0f;
};
