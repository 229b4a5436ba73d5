#pragma once

#include "app/Key.h"
#include "math/Vec2.h"

// One timed input event of a replay. Pointer positions are screen pixels from the top left, as
// a person reads them off a screenshot.
struct ReplayEvent {
    enum class Type { Down, Move, Up, Key };

    float t = 0.0f;
    Type type = Type::Down;
    int id = 0;
    Vec2 position;
    ::Key key = ::Key::None;
    bool down = false;
};
