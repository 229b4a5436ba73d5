#include "game/input/DesktopControls.h"

#include <cmath>
#include <initializer_list>

#include "app/Input.h"
#include "app/MouseLook.h"
#include "game/input/FingerReach.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

namespace {
using A = DesktopControls::Action;

struct Binding {
    const char* control;  // the HUD control the action stands for
    std::initializer_list<Key> keys;
    std::initializer_list<GamepadButton> buttons;
};

// Controls that never share a layout share pad buttons: a button means what the screen shows.
const Binding kBindings[] = {
    {"Attack", {Key::J}, {GamepadButton::X}},
    {"Aim", {Key::K}, {GamepadButton::LeftShoulder}},
    {"Fire", {Key::L, Key::LeftCtrl}, {}},
    {"TankFire", {Key::L, Key::LeftCtrl}, {}},
    {"Throw", {Key::G}, {GamepadButton::Y}},
    {"Turn", {Key::Q}, {GamepadButton::B}},
    {"GetOff", {Key::E}, {GamepadButton::B}},
    {"Accel", {Key::LeftShift}, {GamepadButton::A}},
    {"Back", {}, {GamepadButton::X}},
    {"Stop", {Key::Space}, {GamepadButton::RightShoulder}},
    {"Left", {Key::Left}, {GamepadButton::DPadLeft}},
    {"Right", {Key::Right}, {GamepadButton::DPadRight}},
};

// The control's object; nullptr where the scene has no layout switcher or no such control.
const SceneObject* ControlObject(const InputUIManager& layouts, const char* control) {
    const Ref<SceneObject>* fields[] = {&layouts.Turn,    &layouts.GetOff, &layouts.Aim,  &layouts.Throw,
                                        &layouts.Attack,  &layouts.Fire,   &layouts.Left, &layouts.Right,
                                        &layouts.Accel,   &layouts.Back,   &layouts.Stop, &layouts.Move,
                                        &layouts.TankFire};
    const char* names[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                           "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (std::string_view(names[i]) == control) return fields[i]->get();
    return nullptr;
}

// Without a layout switcher every control counts as shown.
bool OnScreen(const Scene& scene, const char* control) {
    const InputUIManager* layouts = InputUIManager::Ins(scene);
    if (!layouts) return true;
    const SceneObject* obj = ControlObject(*layouts, control);
    return obj && obj->activeInHierarchy();
}

bool AnyKey(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

float Axis(GamepadAxis axis, float deadZone) {
    const float v = Input::GetAxis(axis);
    return std::fabs(v) < deadZone ? 0.0f : v;
}

void Send(InputProxy& input, A action, bool down) {
    switch (action) {
        case A::Attack:
            return input.InputAttack(down);
        case A::Aim:
            return input.InputAim(down);
        case A::Fire:
        case A::TankFire:
            return input.InputFire(down);
        case A::Throw:
            return input.InputThrow(down);
        case A::Turn:
            if (down) input.Turn();
            return;
        case A::GetOff:
            if (down) input.GetOff();
            return;
        case A::Accel:
            return input.InputAccel(down);
        case A::Back:
            return input.InputBrake(down);
        case A::Stop:
            return input.InputStop(down);
        case A::Left:
            return input.InputHandlingLeft(down);
        case A::Right:
            return input.InputHandlingRight(down);
        case A::Count:
            return;
    }
}
}  // namespace

void DesktopControls::Update() {
    InputProxy* input = InputProxy::Ins(scene());
    if (!input) return;
    Buttons(*input);
    Walk(*input);
    Look(*input);
}

bool DesktopControls::Usable(const char* control) {
    const InputUIManager* layouts = InputUIManager::Ins(scene());
    if (!layouts) return true;
    const SceneObject* obj = ControlObject(*layouts, control);
    return obj && obj->activeInHierarchy() && FingerReaches(scene(), *obj);
}

bool DesktopControls::WantsPress(Action a) const {
    const Binding& b = kBindings[static_cast<size_t>(a)];
    if (AnyKey(b.keys)) return true;
    for (GamepadButton button : b.buttons)
        if (Input::GetButton(button)) return true;
    // Where the Move area is not on screen (a car, the tank), W and S and the arrows drive.
    const bool driving = !OnScreen(scene(), "Move");
    const float stickX = Axis(GamepadAxis::LeftX, 0.5f);
    switch (a) {
        case A::Aim:
            return Input::GetAxis(GamepadAxis::TriggerLeft) > 0.5f;
        case A::Fire:
        case A::TankFire:
            return Input::GetAxis(GamepadAxis::TriggerRight) > 0.5f;
        case A::Accel:
            return driving && AnyKey({Key::W, Key::Up});
        case A::Back:
            return driving && AnyKey({Key::S, Key::Down});
        case A::Left:
            return driving && (Input::GetKey(Key::A) || stickX < 0.0f);
        case A::Right:
            return driving && (Input::GetKey(Key::D) || stickX > 0.0f);
        default:
            return false;
    }
}

void DesktopControls::Buttons(InputProxy& input) {
    for (size_t i = 0; i < held.size(); ++i) {
        const auto action = static_cast<Action>(i);
        const bool wants = WantsPress(action);
        // Whether a finger could press it is asked only of a control a key wants or holds.
        if (!wants && !held[i]) continue;
        const bool shown = Usable(kBindings[i].control);
        // A control that leaves the screen while pressed is released, as a finger's would be.
        if (held[i] && !shown) {
            held[i] = false;
            if (!TwinHeld(action)) Send(input, action, false);
            continue;
        }
        if (wants == held[i] || (wants && !shown)) continue;
        held[i] = wants;
        if (wants || !TwinHeld(action)) Send(input, action, wants);
    }
}

bool DesktopControls::TwinHeld(Action a) const {
    // The arm's Fire and the tank's gun are one input: while one layout slides out and the other
    // in, both are pressed by the same key, and letting go of the one leaving must not stop the other.
    if (a == A::Fire) return held[static_cast<size_t>(A::TankFire)];
    if (a == A::TankFire) return held[static_cast<size_t>(A::Fire)];
    return false;
}

void DesktopControls::Walk(InputProxy& input) {
    MoveInput* stick = input.moveInput.get();
    if (!stick || stick->holding) {
        feedingMove = false;
        return;
    }
    Vec3 dir;
    if (OnScreen(scene(), "Move")) {
        const float x = (Input::GetKey(Key::D) ? 1.0f : 0.0f) - (Input::GetKey(Key::A) ? 1.0f : 0.0f);
        const float z = (Input::GetKey(Key::W) ? 1.0f : 0.0f) - (Input::GetKey(Key::S) ? 1.0f : 0.0f);
        const bool full = Input::GetKey(Key::LeftShift) || OnScreen(scene(), "Accel");
        dir = Vec3(x, 0.0f, z).Normalized() * (full ? 1.0f : walkStick);
        const Vec3 pad{Axis(GamepadAxis::LeftX, stickDeadZone), 0.0f,
                       Axis(GamepadAxis::LeftY, stickDeadZone)};
        if (pad.SqrMagnitude() > dir.SqrMagnitude()) dir = pad.SqrMagnitude() > 1.0f ? pad.Normalized() : pad;
        if (dir.SqrMagnitude() > 0.0f && !Usable("Move")) dir = Vec3::zero();
    }
    if (dir.SqrMagnitude() > 0.0f) {
        stick->currentDir = dir;
        feedingMove = true;
    } else if (feedingMove) {
        stick->currentDir = Vec3::zero();
        feedingMove = false;
    }
}

void DesktopControls::Look(InputProxy& input) {
    RotateInput* stick = input.rotateInput.get();
    if (!stick || stick->holding) {
        feedingLook = false;
        return;
    }
    Vec3 dir{Axis(GamepadAxis::RightX, stickDeadZone), 0.0f, Axis(GamepadAxis::RightY, stickDeadZone)};
    // The arrows steer while a car's steering controls are on screen.
    if (!OnScreen(scene(), "Left")) {
        dir.x += (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
        if (OnScreen(scene(), "Move") || !OnScreen(scene(), "Accel")) {
            dir.z += (Input::GetKey(Key::Up) ? 1.0f : 0.0f) - (Input::GetKey(Key::Down) ? 1.0f : 0.0f);
        }
    }
    // The camera stick turns by its value times 150 degrees a second; a mouse turns by distance.
    if (MouseLook::Held() && Time::deltaTime > 0.0f) {
        const Vec2 m = MouseLook::Delta() * (mouseDegreesPerPixel / (150.0f * Time::deltaTime));
        dir.x += m.x;
        dir.z += m.y;
    }
    if (dir.SqrMagnitude() > 0.0f && !FingerReaches(scene(), stick->sceneObject())) dir = Vec3::zero();
    if (dir.SqrMagnitude() > 0.0f) {
        stick->currentDir = dir;
        feedingLook = true;
    } else if (feedingLook) {
        stick->currentDir = Vec3::zero();
        feedingLook = false;
    }
}
