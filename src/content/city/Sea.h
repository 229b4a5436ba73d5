#pragma once

#include "scene/Engine.h"

// The two seas around the island, as children of `parent`: the detailed one (a wave grid that keeps
// under the camera, over a flat far sea) and the simple one (one flat plane).
class Sea {
public:
    static constexpr float kFarSize = 12000.0f;
    static constexpr float kWavesSize = 400.0f;
    static constexpr int kWaveTiles = 4;
    static SceneObject& AddDetailed(SceneObject& parent);
    static SceneObject& AddSimple(SceneObject& parent);
};
