#pragma once

#include <map>
#include <vector>

#include "math/Vec2.h"
#include "ui/PointerEventData.h"
#include "ui/PointerQueue.h"

class Graphic;
class Scene;
class UiTree;
class SceneObject;

// Turns pointer events into down, up, click, begin-drag, drag and end-drag on the top-most
// interface element that takes touches; each finger and the mouse are pointers of their own.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit EventSystem(UiTree& tree) : tree(&tree) {}

    // The distance in pixels a pointer must move from its press before a drag begins.
    float dragThreshold = kDefaultDragThreshold;

    // The event system of the scene's interface.
    static EventSystem& Of(Scene& scene);

    void Process(const std::vector<PointerEvent>& events);
    void Process(const PointerEvent& e);

    // A pointer whose pressed or dragged element was switched off (its object deactivated, also
    // through a parent, or its handlers disabled) gives that element the pointer-up and end-drag a
    // lifted finger would have given it, and holds nothing from then on. Runs before every event;
    // the interface also runs it once a frame after the game's logic.
    void ReleaseSwitchedOff();

    // Elements that take a touch at this point, top-most first.
    std::vector<Graphic*> RaycastAll(const Vec2& screenPoint) const;
    SceneObject* RaycastTop(const Vec2& screenPoint) const;

    // A pointer that is down, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;
    int PressedPointerCount() const { return static_cast<int>(pointers.size()); }

private:
    void ReleaseSwitchedOff(int id);
    void Down(int id, const Vec2& pos);
    void Move(int id, const Vec2& pos);
    void Up(int id, const Vec2& pos);

    UiTree* tree;
    std::map<int, PointerEventData> pointers;
};
