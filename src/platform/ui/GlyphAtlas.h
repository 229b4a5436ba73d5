#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/Rect.h"

class Texture2D;

// Alpha8 pages that glyph bitmaps are packed into, shelf by shelf, as they are first drawn.
// A full page starts a new one; nothing is ever evicted.
class GlyphAtlas {
public:
    struct Slot {
        int textureId = 0;
        Rect uv;
    };

    explicit GlyphAtlas(int pageSize = 1024);
    ~GlyphAtlas();

    // Copies a w x h coverage bitmap (rows from the top, `pitch` bytes apart) into a page.
    Slot Add(int w, int h, const uint8_t* bitmap, int pitch);
    int PageCount() const { return static_cast<int>(pages.size()); }
    const Texture2D& Page(int i) const { return *pages[static_cast<size_t>(i)]; }

private:
    void NewPage();

    int pageSize;
    std::vector<std::unique_ptr<Texture2D>> pages;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};
