/*
 * Forwards the search to the scene object that the component sits on.
 */
#include "game/core/ComponentExtensions.h"

#include "scene/Engine.h"

SceneObject* ComponentExtensions::FindDeep(const Component& component, std::string_view name, bool includeInactive) {
    return component.sceneObject().FindDeep(name, includeInactive);
}
