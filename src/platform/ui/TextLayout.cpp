/*
 * Breaks text into lines and places a rectangle for each visible glyph, with y going up. Build
 * splits at newlines and BreakParagraph wraps each piece by summed glyph advances. The line count
 * then gives the block height that vertical alignment needs, so breaking has to finish before the
 * first glyph is placed.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/FontLibrary.h"

namespace {
struct Line {
    size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
    float width = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Marks drawn over or under the previous letter: never the start of a line.
bool IsCombining(char32_t c) {
    // The first range holds the combining diacritical marks; the rest are Thai marks.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E);
}

// Scripts whose words run together: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    // Thai, the East Asian blocks from CJK radicals to unified ideographs, compatibility
    // ideographs, and half- and full-width forms.
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x30FF);
}

bool CanBreakBefore(std::u32string_view t, size_t i) {
    // Marks are refused first because the Thai ones also lie in a range that breaks anywhere.
    if (i == 0 || IsCombining(t[i])) return false;
    return IsSpace(t[i - 1]) || BreaksAnywhere(t[i]) || BreaksAnywhere(t[i - 1]);
}

float Advance(FontLibrary& fonts, char32_t c, int size) {
    return fonts.Glyph(c, size).advance;
}

// Moves `end` back over trailing spaces for the caller, so they count in neither the width nor the
// alignment.
float TrimmedWidth(FontLibrary& fonts, std::u32string_view t, size_t begin, size_t& end, int size) {
    while (end > begin && IsSpace(t[end - 1]))
        --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += Advance(fonts, t[i], size);
    return w;
}

// Wraps greedily, cutting at the last allowed break. With advances of 10 and a width of 45, "aa
// bb" overflows at its last letter, is cut at index 3, and gives "aa" of width 20 and then "bb".
void BreakParagraph(FontLibrary& fonts, std::u32string_view t, size_t begin, size_t end, float maxWidth,
                    const TextLayoutSettings& s, std::vector<Line>& lines) {
    size_t lineStart = begin;
    size_t lastBreak = 0;
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
        if (i > lineStart && CanBreakBefore(t, i)) lastBreak = i;
        const float adv = Advance(fonts, t[i], s.pixelSize);
        // Spaces may hang past the edge, as they are trimmed at the line's end, and a mark stays
        // with its letter.
        const bool overflows = s.wrap && width + adv > maxWidth && !IsSpace(t[i]) && !IsCombining(t[i]);
        if (overflows && i > lineStart) {
            // With no break since lineStart, the cut falls before the current character. As i is
            // past lineStart, a line keeps at least one character, however narrow the box.
            const size_t cut = lastBreak > lineStart ? lastBreak : i;
            size_t lineEnd = cut;
            const float w = TrimmedWidth(fonts, t, lineStart, lineEnd, s.pixelSize);
            lines.push_back({lineStart, lineEnd, w});
            lineStart = cut;
            while (lineStart < end && IsSpace(t[lineStart]))
                ++lineStart;
            lastBreak = 0;
            width = 0;
            // Characters from the new lineStart up to i now belong to the next line, so their
            // widths and break points are gathered again.
            for (size_t k = lineStart; k <= i; ++k) {
                if (k > lineStart && CanBreakBefore(t, k)) lastBreak = k;
                width += Advance(fonts, t[k], s.pixelSize);
            }
            continue;
        }
        width += adv;
    }
    size_t lineEnd = end;
    const float w = TrimmedWidth(fonts, t, lineStart, lineEnd, s.pixelSize);
    lines.push_back({lineStart, lineEnd, w});
}

float AlignX(TextAnchor a, const Rect& box, float lineWidth) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return box.x + (box.width - lineWidth) * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return box.xMax() - lineWidth;
        default:
            return box.x;
    }
}

float BlockTop(TextAnchor a, const Rect& box, float blockHeight) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            // In a box 100 high a block of 40 has its top at 70 and ends at 30. A block taller
            // than the box sticks out equally at both ends.
            return box.y + (box.height + blockHeight) * 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return box.y + blockHeight;
        default:
            return box.yMax();
    }
}
}  // namespace

TextLayout TextLayout::Build(FontLibrary& fonts, std::u32string_view text, const Rect& box,
                             const TextLayoutSettings& s) {
    TextLayout out;
    if (!fonts.Available() || s.pixelSize <= 0) return out;
    std::vector<Line> lines;
    size_t start = 0;
    // Runs one past the last character to flush the final paragraph. An empty paragraph yields a
    // line too, so a letter and a newline make two lines.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        BreakParagraph(fonts, text, start, i, box.width, s, lines);
        start = i + 1;
    }
    const LineMetrics m = fonts.Metrics(s.pixelSize);
    // A whole-pixel step keeps the gaps between baselines equal after rounding.
    const float step = std::round(m.lineHeight * s.lineSpacing);
    out.lineCount = static_cast<int>(lines.size());
    out.height = lines.empty() ? 0 : step * static_cast<float>(lines.size() - 1) + (m.ascender - m.descender);
    const float top = BlockTop(s.alignment, box, out.height);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        out.width = std::max(out.width, line.width);
        float pen = std::round(AlignX(s.alignment, box, line.width));
        const float baseline = std::round(top - m.ascender - step * static_cast<float>(li));
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphInfo& g = fonts.Glyph(text[i], s.pixelSize);
            // A glyph with no width adds no rectangle but still moves the pen.
            if (g.width > 0) {
                const Rect r{pen + g.bearingX, baseline + g.bearingY - static_cast<float>(g.height),
                             static_cast<float>(g.width), static_cast<float>(g.height)};
                // Stores the address of the library's glyph, not a copy, so the layout depends on
                // that entry staying in place.
                out.glyphs.push_back({&g, r, static_cast<int>(li)});
            }
            pen += g.advance;
        }
    }
    return out;
}
