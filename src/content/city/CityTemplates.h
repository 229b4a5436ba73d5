#pragma once

#include "content/city/CityPlan.h"
#include "scene/Engine.h"

// The city's repeated parts as templates (fences, trees, houses) and its street props, all on the
// shared meshes so that the renderer instances their copies.
class CityTemplates {
public:
    static const Template& Fence(int variant);
    static const Template& Tree(int variant);
    static const Template& House(int variant);
    // A street prop planned at `prop`, as a child of `parent` (placed in world space).
    static SceneObject& AddProp(SceneObject& parent, const PlanProp& prop, uint32_t seed);
};
