#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include "app/Gamepad.h"
#include "app/Key.h"

struct _SDL_GameController;

// What Input keeps for the process: the keys', buttons' and axes' state, the events waiting for
// the next frame, and the gamepads it opened, which it closes when it goes. The program's
// Services own it; Input's static calls reach the installed one.
class InputDevices {
public:
    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    struct Switch {
        bool held = false;
        int downFrame = -1;
        int upFrame = -1;

        void Set(bool down, int frame) {
            if (down == held) return;
            held = down;
            (down ? downFrame : upFrame) = frame;
        }
    };

    struct Pending {
        enum class Kind { Key, Button, Axis } kind;
        int index;
        float value;
    };

    std::array<Switch, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<Switch, static_cast<std::size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
    std::vector<Pending> pending;
    std::vector<_SDL_GameController*> pads;
    int syncedFrame = -1;
    bool padsOpened = false;
    bool listening = false;
    std::mutex lock;
};
