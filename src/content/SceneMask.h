#pragma once

#include "game/ui/SceneMove.h"

class SceneObject;

// The full-screen mask with its loading label and the scene's SceneMove, on a canvas of their own
// drawn over everything else.
class SceneMask {
public:
    static SceneMove& Add(Scene& scene, Scenes which);
    // An element stretched over its whole parent.
    static void Stretch(SceneObject& element);
};
