/*
 * Gathers right-button mouse drags and hands them out one frame at a time. Events add to the
 * pending fields through Inject, and the first Held or Delta of a frame moves these into the frame
 * fields, so both describe the same moment.
 */
#include "app/MouseLook.h"

#include <SDL.h>

#include <mutex>

#include "app/Window.h"
#include "scene/Time.h"

namespace {
struct State {
    bool held = false;
    bool pendingHeld = false;
    Vec2 pendingMotion;
    Vec2 frameMotion;
    int syncedFrame = -1;
    std::mutex lock;
};

State& state() {
    static State s;
    return s;
}

State& Synced() {
    State& s = state();
    std::lock_guard guard(s.lock);
    if (s.syncedFrame == Time::frameCount) return s;
    s.syncedFrame = Time::frameCount;
    s.held = s.pendingHeld;
    s.frameMotion = s.pendingMotion;
    // Cleared so that the same motion isn't counted again in the next frame.
    s.pendingMotion = Vec2();
    return s;
}
}  // namespace

bool MouseLook::Held() {
    return Synced().held;
}

Vec2 MouseLook::Delta() {
    return Synced().frameMotion;
}

void MouseLook::Inject(bool held, const Vec2& motion) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.pendingHeld = held;
    // Motion adds up over several events. A release keeps what was gathered, so a short drag that
    // ends within one frame still shows in Delta although Held is false.
    if (held) s.pendingMotion = s.pendingMotion + motion;
}

void MouseLook::ListenToWindow() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    Window::AddEventListener([](const SDL_Event& e) { HandleSdlEvent(e); });
}

bool MouseLook::HandleSdlEvent(const SDL_Event& e) {
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Relative mode hides the cursor and keeps reporting motion when it could move no further.
        SDL_SetRelativeMouseMode(down ? SDL_TRUE : SDL_FALSE);
        Inject(down, Vec2());
        return true;
    }
    if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID &&
        (e.motion.state & SDL_BUTTON_RMASK)) {
        // SDL counts y downwards, so yrel is negated.
        Inject(true, Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
        return true;
    }
    return false;
}

void MouseLook::Reset() {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.held = s.pendingHeld = false;
    s.pendingMotion = s.frameMotion = Vec2();
    s.syncedFrame = -1;
}
