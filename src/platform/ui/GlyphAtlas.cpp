/*
 * Packs bitmaps left to right on shelves, each as tall as its tallest padded cell, and opens a
 * page when the next cell would not fit below. The shelf position describes the last page only, so
 * earlier pages get no more glyphs.
 */
#include "ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "render/Texture2D.h"

namespace {
// Keeps linear filtering from bleeding a neighbour into a glyph.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : pageSize(size) {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::NewPage() {
    pages.push_back(std::make_unique<Texture2D>(pageSize, pageSize, Texture2D::Format::Alpha8));
    shelfX = shelfY = shelfHeight = 0;
}

GlyphAtlas::Slot GlyphAtlas::Add(int w, int h, const uint8_t* bitmap, int pitch) {
    w = std::min(w, pageSize - 2 * kPadding);
    h = std::min(h, pageSize - 2 * kPadding);
    if (pages.empty()) NewPage();
    // A glyph 10 pixels wide takes 12 with padding, so on a 1024 page it fits while shelfX is at
    // most 1012.
    if (shelfX + w + 2 * kPadding > pageSize) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h + 2 * kPadding > pageSize) NewPage();
    Texture2D& page = *pages.back();
    const int x = shelfX + kPadding, y = shelfY + kPadding;
    auto& px = page.Pixels();
    for (int row = 0; row < h; ++row)
        std::memcpy(&px[static_cast<size_t>(y + row) * pageSize + x],
                    bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
    page.MarkChanged();
    shelfX += w + 2 * kPadding;
    shelfHeight = std::max(shelfHeight, h + 2 * kPadding);
    // Converts pixels to 0..1 texture coordinates; the rectangle leaves the padding out.
    const float s = 1.0f / static_cast<float>(pageSize);
    return {page.id(), {x * s, y * s, w * s, h * s}};
}
