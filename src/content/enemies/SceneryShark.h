#pragma once

#include "math/Vec3.h"

class Scene;
class SceneObject;

// A shark that circles over a landmark for a player to meet: the shark's body, swimming, steered
// by MySharkScript after a bait that goes round the landmark. It is no enemy: the sight never locks
// it, it bites nobody, and nothing counts it.
namespace SceneryShark {
struct Circle {
    Vec3 centre;
    float radius = 12.0f;
    // The bait's pace along the circle, in units a second; the shark swims a little behind it.
    float pace = 4.0f;
};
// The shark, a child "Shark" of the returned root; the bait is the root's child "Bait".
SceneObject& Add(Scene& scene, const Circle& circle);
}  // namespace SceneryShark
