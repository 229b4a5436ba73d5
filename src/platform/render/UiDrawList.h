#pragma once

#include <cstdint>
#include <vector>

#include "math/Color.h"
#include "math/Rect.h"

// What the user interface wants drawn this frame, in order, over the 3D view: textured,
// tinted quads in screen pixels with the origin at the bottom left. The UI toolkit fills it;
// the renderer draws it. Texture 0 is plain white.
// `uv` is in the texture's own space: (0, 0) is the image's top-left pixel (Texture2D rows are stored
// top row first) and v grows downwards; the quad's top edge shows row uv.y and its bottom edge row
// uv.y + uv.height, so {0, 0, 1, 1} draws an image upright. Alpha8 textures tint `color` by coverage.
struct UiQuad {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    Color color = Color::white();
    int texture = 0;
};

class UiDrawList {
public:
    void Clear() { quads.clear(); }
    void Add(const UiQuad& q) { quads.push_back(q); }
    const std::vector<UiQuad>& Quads() const { return quads; }

private:
    std::vector<UiQuad> quads;
};
