#include "content/hud/FitText.h"

#include <algorithm>

#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// The largest size from `from` down to `to` at which the text fits the box, or 0.
int Largest(Text& text, Vec2 box, float scale, int from, int to) {
    for (int size = from; size >= to; --size) {
        text.fontSize = size;
        const Vec2 need = text.PreferredSize(scale);
        if (need.x <= box.x + 0.5f && need.y <= box.y + 0.5f) return size;
    }
    return 0;
}
}  // namespace

void FitText::Fit() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const Vec2 box = text->rectTransform().rect().size();
    if (text->text == fittedText && box.x == fittedBox.x && box.y == fittedBox.y) return;
    fittedText = text->text;
    fittedBox = box;
    // Whole lines first, down to three quarters of the size: a smaller line reads better than a
    // word pushed onto a line of its own. Below that, more lines at a larger size read better.
    const Canvas* canvas = text->rectTransform().FindCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const bool wrap = text->wrap;
    const int readable = std::max(minSize, maxSize * 3 / 4);
    text->wrap = false;
    int size = Largest(*text, box, scale, maxSize, readable);
    text->wrap = wrap;
    if (size == 0 && wrap) size = Largest(*text, box, scale, maxSize, minSize);
    if (size == 0) {
        text->wrap = false;
        size = Largest(*text, box, scale, readable, minSize);
        text->wrap = wrap;
    }
    text->fontSize = size == 0 ? minSize : size;
}
