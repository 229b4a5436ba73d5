#include "ui/Text.h"

#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

#include "render/UiDrawList.h"
#include "ui/FontLibrary.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

namespace {
TextLayout LayOut(const Text& t, const Rect& box, float scale) {
    TextLayoutSettings s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
    s.alignment = t.alignment;
    s.wrap = t.wrap;
    s.lineSpacing = t.lineSpacing;
    return TextLayout::Build(FontLibrary::Get(), DecodeUtf8(t.text), box, s);
}

Rect Offset(const Rect& r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}
}  // namespace

void Text::Populate(UiDrawList& list, float canvasScale) {
    if (text.empty() || color.a <= 0.0f) return;
    const TextLayout layout = LayOut(*this, rectTransform().ScreenRect(), canvasScale);
    Color edge = outlineColor;
    float width = outlineWidth;
    const Outline* effect = GetComponent<Outline>();
    if (effect && effect->enabled()) {
        edge = effect->effectColor;
        width = std::max(std::fabs(effect->effectDistance.x), std::fabs(effect->effectDistance.y));
    }
    edge.a *= color.a;
    const float d = width * canvasScale;
    if (d > 0.0f && edge.a > 0.0f) {
        // Eight offset copies under the letters read as an outline at these sizes.
        const float dx[8] = {-d, 0, d, -d, d, -d, 0, d};
        const float dy[8] = {-d, -d, -d, 0, 0, d, d, d};
        for (const auto& g : layout.glyphs)
            for (int k = 0; k < 8; ++k)
                list.Add({Offset(g.rect, dx[k], dy[k]), g.glyph->uv, edge, g.glyph->textureId});
    }
    for (const auto& g : layout.glyphs)
        list.Add({g.rect, g.glyph->uv, color, g.glyph->textureId});
}

Vec2 Text::PreferredSize() {
    const Rect r = rectTransform().rect();
    const TextLayout layout = LayOut(*this, {0, 0, r.width, r.height}, 1.0f);
    return {layout.width, layout.height};
}
