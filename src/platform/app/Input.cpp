/*
 * Collects key, button and axis events in a queue and applies them to the shared InputDevices once
 * per frame. Window events enter through HandleSdlEvent, scripted ones through the Inject calls,
 * and both end in Queue. The first query in a frame runs Synced, which empties the queue and
 * stamps each change with the frame number; the queries then read that state. Gamepads plugged in
 * or out bypass the queue and change the list of pads at once, and events not handled here go to
 * PointerSource.
 */
#include "app/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "app/InputDevices.h"
#include "app/PointerSource.h"
#include "app/Window.h"
#include "scene/Installed.h"
#include "scene/Time.h"

namespace {
using State = InputDevices;
using Pending = InputDevices::Pending;

State& state() {
    return Installed<InputDevices>::OrLasting();
}

// Arrival order is kept, because Synced replays the queue from front to back. The index must
// already be in range for its kind: the Inject calls check that, and Synced doesn't.
void Queue(Pending p) {
    std::lock_guard guard(state().lock);
    state().pending.push_back(p);
}

// Applies what arrived since the last frame that asked, stamped with this frame.
State& Synced() {
    State& s = state();
    std::lock_guard guard(s.lock);
    // Later queries in the same frame stop here, so an event that arrives between two of them
    // waits for the next frame and both see the same state.
    if (s.syncedFrame == Time::frameCount) return s;
    s.syncedFrame = Time::frameCount;
    for (const Pending& p : s.pending) {
        const auto i = static_cast<size_t>(p.index);
        switch (p.kind) {
            case Pending::Kind::Key:
                // A press and release queued within one frame both take effect: held ends false,
                // yet downFrame and upFrame both name this frame, so a quick tap is still seen by
                // GetKeyDown and GetKeyUp.
                s.keys[i].Set(p.value != 0, Time::frameCount);
                break;
            case Pending::Kind::Button:
                s.buttons[i].Set(p.value != 0, Time::frameCount);
                break;
            case Pending::Kind::Axis:
                // Axes keep no history; of several values queued in one frame the last one stays.
                s.axes[i] = p.value;
                break;
        }
    }
    s.pending.clear();
    return s;
}

// Letters, digits and function keys are mapped by offset, so Key must list each of these runs
// without gaps and in SDL's order: F3 is F1 + 2 on both sides. Keys with no counterpart become
// Key::None, which InjectKey drops.
Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL places 0 after 9, outside the run from 1 to 9 handled above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

float AxisValue(GamepadAxis axis, Sint16 raw) {
    // A Sint16 reaches -32768, which divides to slightly less than -1; the clamp brings it back to
    // the end of the range.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // The device reports down as positive; the game reads forward as positive.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
    return v;
}

// Takes SDL's device index, not an instance id. Joysticks that SDL has no controller mapping for
// are passed over.
void OpenPad(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) state().pads.push_back(pad);
}

bool HandleDevice(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // SDL gives a device index in e.cdevice.which when a pad is added, but an instance id when
        // one is removed, which is why the removal below searches the open pads.
        OpenPad(e.cdevice.which);
        return true;
    }
    auto& pads = state().pads;
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
        SDL_GameControllerClose(*it);
        pads.erase(it);
        // The erase has invalidated the iterator, so the loop must not go round again.
        break;
    }
    return true;
}
}  // namespace

InputDevices::~InputDevices() {
    // The pads are closed while their subsystem is still running; it's shut down only after them.
    for (SDL_GameController* pad : pads)
        SDL_GameControllerClose(pad);
    if (padsOpened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Input::GetKey(Key key) {
    return Synced().keys[static_cast<size_t>(key)].held;
}
bool Input::GetKeyDown(Key key) {
    // Comparing frame numbers leaves nothing to consume or clear: each caller in the frame gets
    // the same answer, and it turns false by itself when frameCount moves on.
    return Synced().keys[static_cast<size_t>(key)].downFrame == Time::frameCount;
}
bool Input::GetKeyUp(Key key) {
    return Synced().keys[static_cast<size_t>(key)].upFrame == Time::frameCount;
}

float Input::GetAxis(GamepadAxis axis) {
    return Synced().axes[static_cast<size_t>(axis)];
}
bool Input::GetButton(GamepadButton b) {
    return Synced().buttons[static_cast<size_t>(b)].held;
}
bool Input::GetButtonDown(GamepadButton b) {
    return Synced().buttons[static_cast<size_t>(b)].downFrame == Time::frameCount;
}
bool Input::GetButtonUp(GamepadButton b) {
    return Synced().buttons[static_cast<size_t>(b)].upFrame == Time::frameCount;
}
bool Input::GamepadConnected() {
    return !state().pads.empty();
}

void Input::InjectKey(Key key, bool down) {
    // Count is the length of the key array, so as an index it would be one past its end.
    if (key == Key::None || key == Key::Count) return;
    Queue({Pending::Kind::Key, static_cast<int>(key), down ? 1.0f : 0.0f});
}

void Input::InjectButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    Queue({Pending::Kind::Button, static_cast<int>(button), down ? 1.0f : 0.0f});
}

void Input::InjectAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    Queue({Pending::Kind::Axis, static_cast<int>(axis), std::clamp(value, -1.0f, 1.0f)});
}

void Input::ListenToWindow() {
    // A second listener would pass each window event through HandleSdlEvent twice.
    if (state().listening) return;
    state().listening = true;
    Window::AddEventListener([](const SDL_Event& e) { HandleSdlEvent(e); });
}

void Input::OpenGamepads() {
    if (state().padsOpened) return;
    // Set before the subsystem is started, so that a failed start isn't tried again with each
    // event.
    state().padsOpened = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenPad(i);
}

bool Input::HandleSdlEvent(const SDL_Event& e) {
    // A real window is up: gamepads can be listened for from now on.
    if (!state().padsOpened && SDL_WasInit(SDL_INIT_VIDEO)) OpenGamepads();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's repeats are reported as used but queue nothing, since the key is
            // already down.
            if (e.key.repeat) return true;
            InjectKey(KeyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's button number is used directly as a GamepadButton. SDL can number more buttons
            // than the enum holds, and those are dropped here.
            if (e.cbutton.button < static_cast<int>(GamepadButton::Count))
                InjectButton(static_cast<GamepadButton>(e.cbutton.button),
                             e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= static_cast<int>(GamepadAxis::Count)) return true;
            const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
            InjectAxis(axis, AxisValue(axis, e.caxis.value));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            return HandleDevice(e);
        default:
            return PointerSource::HandleSdlEvent(e);
    }
}

// Pads stay open and the window listener stays in place; only states and waiting events go.
void Input::Reset() {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.keys = {};
    s.buttons = {};
    s.axes = {};
    s.pending.clear();
    // With no frame marked as synced, events injected after a reset are applied at the next query
    // even if the frame hasn't changed.
    s.syncedFrame = -1;
    PointerSource::Reset();
}
