#pragma once

#include <memory>

#include "math/Rect.h"
#include "math/Vec2.h"

class Texture2D;

// A region of a texture. `uv` is in the texture's own space (top-left origin, v down, 0..1).
// `border` (left, bottom, right, top, in the sprite's pixels) marks the edges that a sliced image
// keeps unstretched.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect uv{0, 0, 1, 1};
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    // The region's size in pixels.
    Vec2 PixelSize() const;
    bool HasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
    int TextureId() const;
};
