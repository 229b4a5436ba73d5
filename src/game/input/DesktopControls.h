#pragma once

#include <array>

#include "scene/Engine.h"

class InputProxy;

// Keys, a gamepad and the mouse's right button on top of the touch controls, for players without
// a touch screen. A key presses a HUD control only while that control is on screen, as a finger
// could (not while a panel covers it), and lets go of it on release; the sticks are fed only while
// no finger drags them and no panel covers them.
class DesktopControls : public Component {
public:
    // The desktop's HUD actions, each pressed by its keys and pad buttons.
    enum class Action {
        Attack,
        Aim,
        Fire,
        TankFire,
        Throw,
        Turn,
        GetOff,
        Accel,
        Back,
        Stop,
        Left,
        Right,
        Count
    };

    // Camera turn per pixel of mouse movement with the right button held.
    float mouseDegreesPerPixel = 0.2f;
    // Pad sticks below this are at rest.
    float stickDeadZone = 0.18f;
    // WASD walks at this stick length; with Shift held, or in the aeroplane, they push it fully.
    float walkStick = 0.5f;

    void Update() override;

    bool pressed(Action a) const { return held[static_cast<size_t>(a)]; }

private:
    void Buttons(InputProxy& input);
    void Walk(InputProxy& input);
    void Look(InputProxy& input);
    bool WantsPress(Action a) const;
    // On screen and within a finger's reach: no panel over it.
    bool Usable(const char* control);
    // Whether the other control of the same input is held (the arm's Fire and the tank's gun).
    bool TwinHeld(Action a) const;

    std::array<bool, static_cast<size_t>(Action::Count)> held{};
    bool feedingMove = false;
    bool feedingLook = false;
};
