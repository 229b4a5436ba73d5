/*
 * Sums frame times and destroys its own object at the limit.
 */
#include "content/hud/DestroyAfter.h"

#include "scene/Time.h"

void DestroyAfter::Update() {
    elapsed += Time::deltaTime;
    if (elapsed >= seconds) Destroy(sceneObject());
}
