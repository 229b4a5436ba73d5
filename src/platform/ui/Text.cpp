/*
 * Lays text out in a box at the origin, in pixels, and draws it by offsetting the glyphs to the
 * element's rounded corner, so moving an element does not rebuild its layout. The outline is the
 * same glyphs added again, shifted, before the letters. Populate and both PreferredSize calls
 * share one cached layout, so a reference from Layout holds only the latest result.
 */
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "render/UiDrawList.h"
#include "scene/Scene.h"
#include "ui/FontLibrary.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/Utf8.h"

namespace {
Rect Offset(const Rect& r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}
}  // namespace

const TextLayout& Text::Layout(Vec2 boxSize, float scale) {
    FontLibrary& fonts = FontLibrary::Get();
    // Size 14 at scale 1.5 asks for 21-pixel glyphs. The minimum of 1 also keeps a first call from
    // matching the default key, whose pixelSize is 0.
    Key key{text,          std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale))),
            alignment,     wrap,
            lineSpacing,   boxSize,
            fonts.serial()};
    if (key == cachedKey) return cachedLayout;
    TextLayoutSettings s;
    s.pixelSize = key.pixelSize;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    cachedLayout = TextLayout::Build(fonts, DecodeUtf8(text), {0, 0, boxSize.x, boxSize.y}, s);
    cachedKey = std::move(key);
    return cachedLayout;
}

void Text::Populate(UiDrawList& list, float canvasScale) {
    if (text.empty() || color.a <= 0.0f) return;
    const Rect box = rectTransform().ScreenRect();
    const TextLayout& layout = Layout(box.size(), canvasScale);
    // Whole pixels keep the glyphs crisp.
    const float ox = std::round(box.x), oy = std::round(box.y);
    Color edge = outlineColor;
    float width = outlineWidth;
    const Outline* effect = GetComponent<Outline>();
    if (effect && effect->enabled()) {
        edge = effect->effectColor;
        // The larger offset sets the width and signs are dropped: (1, -1) gives 1 canvas unit.
        width = std::max(std::fabs(effect->effectDistance.x), std::fabs(effect->effectDistance.y));
    }
    // Fades the outline together with the text.
    edge.a *= color.a;
    const float d = width * canvasScale;
    if (d > 0.0f && edge.a > 0.0f) {
        // Eight offset copies under the letters read as an outline at these sizes.
        const float dx[8] = {-d, 0, d, -d, d, -d, 0, d};
        const float dy[8] = {-d, -d, -d, 0, 0, d, d, d};
        for (const auto& g : layout.glyphs)
            for (int k = 0; k < 8; ++k)
                list.Add({Offset(g.rect, ox + dx[k], oy + dy[k]), g.glyph->uv, edge, g.glyph->textureId});
    }
    for (const auto& g : layout.glyphs)
        list.Add({Offset(g.rect, ox, oy), g.glyph->uv, color, g.glyph->textureId});
}

Vec2 Text::PreferredSize() {
    const TextLayout& layout = Layout(rectTransform().rect().size(), 1.0f);
    return {layout.width, layout.height};
}

Vec2 Text::PreferredSize(float canvasScale) {
    if (canvasScale <= 0.0f) return PreferredSize();
    // Box and glyphs are scaled together so that lines wrap by pixel widths; the result is then
    // divided back.
    const TextLayout& layout = Layout(rectTransform().rect().size() * canvasScale, canvasScale);
    return {layout.width / canvasScale, layout.height / canvasScale};
}
