#pragma once

#include <vector>

#include "math/Vec2.h"

// A finger or mouse event in screen pixels (origin bottom left), waiting for the event system.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;
    Vec2 position;
};

// The process-wide queue between the window (or a replay, or a test) and the event system,
// which drains it at the start of every frame.
class PointerQueue {
public:
    static void Push(const PointerEvent& e);
    static void Down(int pointerId, const Vec2& position) {
        Push({PointerEvent::Type::Down, pointerId, position});
    }
    static void Move(int pointerId, const Vec2& position) {
        Push({PointerEvent::Type::Move, pointerId, position});
    }
    static void Up(int pointerId, const Vec2& position) {
        Push({PointerEvent::Type::Up, pointerId, position});
    }
    static std::vector<PointerEvent> Drain();
    static void Clear();
};
