#pragma once

#include <memory>
#include <string>
#include <vector>

#include "math/Rect.h"

// One glyph at one pixel size, drawn into the glyph atlas. Metrics in pixels, y up from the baseline.
struct GlyphInfo {
    int textureId = 0;
    Rect uv;
    int width = 0, height = 0;
    float bearingX = 0, bearingY = 0;
    float advance = 0;
    // Which font of the fallback chain drew it (0 is the primary font); -1 when no font has it.
    int fontIndex = -1;
};

struct LineMetrics {
    float ascender = 0;
    float descender = 0;  // negative, below the baseline
    float lineHeight = 0;
};

// FreeType faces found through fontconfig: a primary sans-serif font and, for every code point it
// lacks, the first installed font that has it. Glyphs are drawn on first use and kept.
// Without any usable font it logs once and answers with empty glyphs.
class FontLibrary {
public:
    // Where the process's library lives; the program's Services own one.
    struct Slot {
        std::unique_ptr<FontLibrary> library;
    };
    // The installed slot's library, made on first use.
    static FontLibrary& Get();
    // Replaces it (tests use a library with chosen fonts, or none); glyphs from the old one are void.
    static void SetDefault(std::unique_ptr<FontLibrary> library);

    FontLibrary();
    // Only these font files, in this order, and no search for others.
    explicit FontLibrary(const std::vector<std::string>& fontFiles);
    ~FontLibrary();

    bool Available() const;
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
    LineMetrics Metrics(int pixelSize);
    // Draws the printable ASCII characters at every size already in use, so that a label or a
    // number first shown in play finds its glyphs made: loading pays for them, not a frame.
    void WarmPrintable();

    // Tells libraries apart even when one is made where an old one was.
    int serial() const { return serialNumber; }

    int FontCount() const;
    // The file a font of the chain was loaded from.
    std::string FontFile(int index) const;
    // The atlas pages, for tests and the developer overlay.
    int AtlasPageCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int serialNumber;
};
