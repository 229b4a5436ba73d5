/*
 * Turns an image into quads on the draw list, tinted with its colour. With no sprite it adds one
 * plain quad with texture id 0; a sprite with borders and type Sliced becomes up to nine quads,
 * and other sprites become one stretched or fitted quad. SetShape sets sprite and type together,
 * and Populate picks its path from them.
 */
#include "ui/Image.h"

#include <algorithm>

#include "render/Texture2D.h"
#include "render/UiDrawList.h"
#include "ui/RectTransform.h"
#include "ui/UiShapes.h"

void Image::SetShape(UiShape shape) {
    sprite = UiShapes::Get(shape);
    type = sprite->HasBorder() ? Type::Sliced : Type::Simple;
}

namespace {
// Scales by the smaller of the two ratios and centres the result: 50x50 in a 200x100 box gets
// scale 2 and becomes 100x100, starting 50 in from the left. Content with no size takes the whole
// box, which avoids dividing by zero.
Rect FitInside(const Rect& box, const Vec2& content) {
    if (content.x <= 0 || content.y <= 0) return box;
    const float s = std::min(box.width / content.x, box.height / content.y);
    const float w = content.x * s, h = content.y * s;
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}
}  // namespace

void Image::Populate(UiDrawList& list, float canvasScale) {
    if (color.a <= 0.0f) return;
    Rect screen = rectTransform().ScreenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (!sprite) {
        list.Add({screen, {0, 0, 1, 1}, color, 0});
        return;
    }
    if (type == Type::Sliced && sprite->HasBorder()) {
        PopulateSliced(list, screen, canvasScale);
        return;
    }
    if (preserveAspect) screen = FitInside(screen, sprite->PixelSize());
    list.Add({screen, sprite->uv, color, sprite->TextureId()});
}

void Image::PopulateSliced(UiDrawList& list, const Rect& screen, float canvasScale) const {
    const Sprite& s = *sprite;
    const Vec2 px = s.PixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    // Borders shrink together when the rectangle is smaller than the two of them.
    float left = s.borderLeft * canvasScale, right = s.borderRight * canvasScale;
    float bottom = s.borderBottom * canvasScale, top = s.borderTop * canvasScale;
    // Two 20-pixel borders in a width of 30 get factor 0.75, so each becomes 15 and the middle
    // column is empty. The 1e-6 floor avoids dividing by zero when there are no borders.
    const float fitX = std::min(1.0f, screen.width / std::max(left + right, 1e-6f));
    const float fitY = std::min(1.0f, screen.height / std::max(bottom + top, 1e-6f));
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    const float xs[4] = {screen.xMin(), screen.xMin() + left, screen.xMax() - right, screen.xMax()};
    const float ys[4] = {screen.yMin(), screen.yMin() + bottom, screen.yMax() - top, screen.yMax()};
    // Texture v runs downwards: the bottom edge of the sprite is at uv.y + uv.height.
    const float us[4] = {s.uv.x, s.uv.x + s.uv.width * (s.borderLeft / px.x),
                         s.uv.x + s.uv.width * (1.0f - s.borderRight / px.x), s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y + s.uv.height, s.uv.y + s.uv.height * (1.0f - s.borderBottom / px.y),
                         s.uv.y + s.uv.height * (s.borderTop / px.y), s.uv.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (r.width <= 0 || r.height <= 0 || (row == 1 && col == 1 && !fillCenter)) continue;
            // Rows go up the screen while v runs down, so the smaller v of a cell is vs[row + 1].
            const Rect uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            list.Add({r, uv, color, s.TextureId()});
        }
    }
}
