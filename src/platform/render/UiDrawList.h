#pragma once

#include <cstdint>
#include <vector>

#include "math/Color.h"
#include "math/Rect.h"

// What the user interface wants drawn this frame, in order, over the 3D view: textured,
// tinted quads in screen pixels with the origin at the bottom left. The UI toolkit fills it;
// the renderer draws it. Texture 0 is plain white.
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
