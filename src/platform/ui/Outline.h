#pragma once

#include "math/Color.h"
#include "math/Vec2.h"
#include "scene/Component.h"

// A coloured outline around the text of the same object, `effectDistance` canvas units wide.
class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};
};
