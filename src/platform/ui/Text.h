#pragma once

#include <string>

#include "math/Vec2.h"
#include "ui/Graphic.h"
#include "ui/TextAnchor.h"
#include "ui/TextLayout.h"

// A label. Sizes are in canvas units; glyphs are drawn at the canvas's pixel scale so that
// text stays sharp at any scale factor.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Off, a line runs past the right edge instead of wrapping.
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Width 0 draws no outline. An enabled Outline component on the same object takes precedence.
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;

    void Populate(UiDrawList& list, float canvasScale) override;

    // The size the text takes at scale 1 within the element's width.
    Vec2 PreferredSize();
    // The same in canvas units as drawn at `canvasScale`, where glyphs snapped to whole pixels
    // may take a little more or less room than at scale 1.
    Vec2 PreferredSize(float canvasScale);

private:
    // Laid out in a box at the origin; reused while nothing that shapes the lines changes.
    const TextLayout& Layout(Vec2 boxSize, float scale);

    struct Key {
        std::string text;
        int pixelSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
        Vec2 boxSize;
        int fonts = 0;
        bool operator==(const Key&) const = default;
    };
    Key cachedKey;
    TextLayout cachedLayout;
};
