#pragma once

#include <optional>

#include "ui/Graphic.h"
#include "ui/Sprite.h"
#include "ui/UiShape.h"

// A tinted rectangle: plain colour, a sprite, or a shape made in code.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    // Simple images only: fit the sprite inside the rectangle keeping its proportions.
    bool preserveAspect = false;
    // Sliced images only: off for a frame whose middle is clear, which then costs no pixels at all.
    bool fillCenter = true;

    // Shows a generated shape; a rounded box is drawn sliced so that its corners stay round.
    void SetShape(UiShape shape);

    void Populate(UiDrawList& list, float canvasScale) override;

private:
    void PopulateSliced(UiDrawList& list, const Rect& screen, float canvasScale) const;
};
