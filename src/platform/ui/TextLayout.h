#pragma once

#include <string_view>
#include <vector>

#include "math/Rect.h"
#include "ui/TextAnchor.h"

class FontLibrary;
struct GlyphInfo;

struct TextLayoutSettings {
    int pixelSize = 16;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// Text placed in a screen rectangle (pixels, y up): glyph quads, the lines they fell on, and the
// size the text takes. Lines break at new lines and, when wrapping, at spaces or between
// characters of scripts written without spaces (Chinese, Japanese, Thai); a word longer than
// the line is broken where it overflows.
struct TextLayout {
    struct Placed {
        const GlyphInfo* glyph = nullptr;
        Rect rect;
        int line = 0;
    };

    std::vector<Placed> glyphs;
    int lineCount = 0;
    float width = 0;  // the longest line
    float height = 0;

    static TextLayout Build(FontLibrary& fonts, std::u32string_view text, const Rect& box,
                            const TextLayoutSettings& settings);
};
