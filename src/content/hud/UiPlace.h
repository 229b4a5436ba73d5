#pragma once

#include "math/Vec2.h"

class RectTransform;
class SceneObject;

// The two ways most interface pieces are put on their parent, given a rectangle of their own.
namespace UiPlace {
// Anchored at one point of the parent (both anchors there), `at` from it, `size` big.
RectTransform& At(SceneObject& obj, Vec2 anchor, Vec2 at, Vec2 size);
// Covering the whole parent.
RectTransform& Stretch(SceneObject& obj);
}  // namespace UiPlace
