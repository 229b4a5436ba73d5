/*
 * Destroys the whole scene object once accumulated frame time reaches the limit.
 */
#include "game/core/TimedDestroy.h"

#include "scene/Engine.h"

void TimedDestroy::Update() {
    elapsed += Time::deltaTime;
    if (elapsed >= seconds) Destroy(sceneObject());
}
