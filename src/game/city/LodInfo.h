#pragma once

#include "scene/Engine.h"

// One variant of a detailed object: the distance at which it fits best, and its scene object.
struct LodInfo {
    float distance = 10.0f;
    Ref<SceneObject> go;
};
