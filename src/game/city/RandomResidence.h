#pragma once

#include <vector>

#include "scene/Engine.h"

// The parts list of a residential block: its houses, fences and trees and where they stand.
class RandomResidence : public Component {
public:
    std::vector<Template> HousePref;
    std::vector<Template> FencePref;
    Template TreePref;
    std::vector<Ref<SceneObject>> FencePoints;
    std::vector<Ref<SceneObject>> TreePoints;
    std::vector<Ref<SceneObject>> HousePoints;
};
