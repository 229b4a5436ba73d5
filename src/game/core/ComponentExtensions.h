#pragma once

#include <string_view>

class Component;
class SceneObject;

struct ComponentExtensions {
    // The first object named exactly `name` among the component's object and its descendants,
    // itself first, then depth first; inactive ones only when `includeInactive`.
    static SceneObject* FindDeep(const Component& component, std::string_view name, bool includeInactive);
};
