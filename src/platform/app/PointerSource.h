#pragma once

#include "math/Vec2.h"

union SDL_Event;

// Turns SDL finger and mouse events into interface pointer events in screen pixels (origin
// bottom left): every finger is a pointer numbered from 0 while it is down; the left mouse button
// is the mouse pointer. Touches that SDL makes up from the mouse, and mouse events it makes up
// from touches, are dropped so that nothing arrives twice.
class PointerSource {
public:
    // The window's size in the units of its mouse events; the screen (Screen::width/height) may
    // be rendered at another size and scaled up to the window.
    static void SetWindowSize(int width, int height);

    static bool HandleSdlEvent(const SDL_Event& event);

    // Normalized finger coordinates (0..1 from the top left) to screen pixels.
    static Vec2 TouchToScreen(float x, float y);
    // Window coordinates (from the top left) to screen pixels.
    static Vec2 WindowToScreen(int x, int y);

    static void Reset();
};
