#pragma once

#include <vector>

#include "scene/Engine.h"

// The parts list of a park: which fences and trees it is dressed with, and where they stand.
class RandomPark : public Component {
public:
    std::vector<Template> FencePref;
    Template TreePref;
    std::vector<Ref<SceneObject>> FencePoints;
    std::vector<Ref<SceneObject>> TreePoints;
};
