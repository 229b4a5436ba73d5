/*
 * Translates SDL touch and mouse events into pointer downs, moves and ups on the PointerQueue.
 * HandleSdlEvent sorts events by type; the handlers convert the position to screen pixels and use
 * the shared State to match each move or up to an earlier down.
 */
#include "app/PointerSource.h"

#include <SDL.h>

#include <map>

#include "scene/Screen.h"
#include "ui/PointerEventData.h"
#include "ui/PointerQueue.h"

namespace {
struct State {
    // Zero means the window's size isn't known yet; WindowToScreen then scales by 1.
    int windowWidth = 0, windowHeight = 0;
    std::map<SDL_FingerID, int> fingers;
    bool mouseDown = false;
};

State& state() {
    static State s;
    return s;
}

// Gives the smallest number no finger is using: with pointers 0 and 1 down, lifting 0 makes the
// next finger 0 again.
int FreePointerId() {
    int id = 0;
    for (;;) {
        bool used = false;
        for (const auto& [finger, pointer] : state().fingers)
            used = used || pointer == id;
        if (!used) return id;
        ++id;
    }
}

bool HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // This touch was made from a mouse event, which arrives by itself as well.
    if (f.touchId == SDL_MOUSE_TOUCHID) return true;
    auto& fingers = state().fingers;
    const Vec2 p = PointerSource::TouchToScreen(f.x, f.y);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger that is already down keeps its pointer number instead of
        // taking another.
        const int id = fingers.count(f.fingerId) ? fingers[f.fingerId] : FreePointerId();
        fingers[f.fingerId] = id;
        PointerQueue::Down(id, p);
        return true;
    }
    auto it = fingers.find(f.fingerId);
    // A finger whose down wasn't recorded, as after Reset, has no pointer to move or lift; its
    // event counts as used.
    if (it == fingers.end()) return true;
    if (type == SDL_FINGERMOTION) {
        PointerQueue::Move(it->second, p);
        return true;
    }
    PointerQueue::Up(it->second, p);
    fingers.erase(it);
    return true;
}

// Mouse events are in window units, which need not be the screen's pixels (a high-density
// display, a window scaled up): the window's size is read again with every event.
void TrackWindowSize(Uint32 windowId) {
    // Events can be passed in without a window, and then the size given to SetWindowSize stays in
    // force.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) PointerSource::SetWindowSize(w, h);
}

bool HandleMouseButton(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
    TrackWindowSize(b.windowID);
    const Vec2 p = PointerSource::WindowToScreen(b.x, b.y);
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    // A repeated down or a release without a press queues nothing, so downs and ups of the mouse
    // pointer alternate.
    if (down == state().mouseDown) return true;
    state().mouseDown = down;
    if (down) {
        PointerQueue::Down(PointerEventData::kMousePointerId, p);
    } else {
        PointerQueue::Up(PointerEventData::kMousePointerId, p);
    }
    return true;
}

bool HandleMouseMotion(const SDL_MouseMotionEvent& m) {
    // The mouse makes moves only while dragging; there are no hover events.
    if (m.which == SDL_TOUCH_MOUSEID || !state().mouseDown) return true;
    TrackWindowSize(m.windowID);
    PointerQueue::Move(PointerEventData::kMousePointerId, PointerSource::WindowToScreen(m.x, m.y));
    return true;
}
}  // namespace

void PointerSource::SetWindowSize(int width, int height) {
    state().windowWidth = width;
    state().windowHeight = height;
}

Vec2 PointerSource::TouchToScreen(float x, float y) {
    // On a 1280x720 screen a touch at (0.25, 0.25) lands at (320, 540), because y is flipped to
    // count from the bottom.
    return {x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height)};
}

Vec2 PointerSource::WindowToScreen(int x, int y) {
    const State& s = state();
    // A 640-wide window showing a 1280-wide screen gives sx = 2, so window x = 0 becomes 0.5 * 2 =
    // 1.
    const float sx =
        s.windowWidth > 0 ? static_cast<float>(Screen::width) / static_cast<float>(s.windowWidth) : 1.0f;
    const float sy =
        s.windowHeight > 0 ? static_cast<float>(Screen::height) / static_cast<float>(s.windowHeight) : 1.0f;
    // Pixel centres: the top-left pixel of the window is at (0.5, height - 0.5) on the screen.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(Screen::height) - (static_cast<float>(y) + 0.5f) * sy};
}

bool PointerSource::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(e.tfinger, e.type);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleMouseButton(e.button);
        case SDL_MOUSEMOTION:
            return HandleMouseMotion(e.motion);
        default:
            return false;
    }
}

// The window's size is kept, since it belongs to the window and not to a gesture. Fingers still
// down are forgotten without an up being queued.
void PointerSource::Reset() {
    state().fingers.clear();
    state().mouseDown = false;
}
