/*
 * Reads a hit's object and transform through its collider, giving null when there is none.
 */
#include "physics/RaycastHit.h"

#include "physics/Collider.h"
#include "scene/SceneObject.h"

SceneObject* RaycastHit::sceneObject() const {
    return collider ? &collider->sceneObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
