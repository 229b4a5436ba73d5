#pragma once

#include "math/Vec2.h"
#include "scene/Ref.h"

class SceneObject;

// The interface element a screen point fell on.
struct RaycastResult {
    Ref<SceneObject> sceneObject;
    Vec2 screenPosition;
};

// What a handler is told about one pointer (a finger or the mouse). Screen pixels, origin bottom left.
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    // Whom the press and the drag went to, and what lies under the pointer now and at the press.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};
