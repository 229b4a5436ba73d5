#pragma once

#include "app/Gamepad.h"
#include "app/Key.h"

union SDL_Event;

// Keyboard and gamepad state for the desktop controls. Events (from the window, a replay or a
// test) take effect at the first query of the next frame: GetKeyDown is true in exactly one
// frame per press. Pointer events (touch, mouse) go on to the interface's pointer queue.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static float GetAxis(GamepadAxis axis);
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    static bool GamepadConnected();

    // Hears every event of the window from now on (once; later calls do nothing).
    static void ListenToWindow();
    // Every window event comes here; true when it was an input event.
    static bool HandleSdlEvent(const SDL_Event& event);
    // Starts the gamepad subsystem and opens the pads already plugged in.
    static void OpenGamepads();

    static void InjectKey(Key key, bool down);
    static void InjectButton(GamepadButton button, bool down);
    static void InjectAxis(GamepadAxis axis, float value);

    // Forgets every state and pending event.
    static void Reset();
};
