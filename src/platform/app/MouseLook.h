#pragma once

#include "math/Vec2.h"

union SDL_Event;

// The mouse with its right button held, for turning the camera on a desktop: whether the button
// is down and how far the mouse moved meanwhile, in screen pixels with y up. While held the
// cursor is captured, so the turn never stops at the window's edge. Like the keys, what arrived
// since the last frame is read as this frame's.
class MouseLook {
public:
    static bool Held();
    // Movement with the button held during the frames since the previous frame that asked.
    static Vec2 Delta();

    // Hears the window's events from now on (once; later calls do nothing).
    static void ListenToWindow();
    // The window passes its events here; true for the events it used.
    static bool HandleSdlEvent(const SDL_Event& event);
    static void Inject(bool held, const Vec2& motion);
    static void Reset();
};
