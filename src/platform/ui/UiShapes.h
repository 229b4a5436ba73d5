#pragma once

#include "ui/Sprite.h"
#include "ui/UiShape.h"

// The generated shapes, drawn once on first use and shared by every image that shows them.
class UiShapes {
public:
    static const Sprite& Get(UiShape shape);
};
