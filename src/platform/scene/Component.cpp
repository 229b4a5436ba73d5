/*
 * Forwards a component's requests to its owner and the owner's scene, and turns changes of the
 * enabled flag into paired OnEnable and OnDisable calls. Apart from isActiveAndEnabled, the
 * members that reach the owner need it to be set already.
 */
#include "scene/Component.h"

#include "scene/Log.h"
#include "scene/Scene.h"

Transform& Component::transform() const { return owner->transform(); }

Scene& Component::scene() const { return owner->scene(); }

const std::string& Component::name() const { return owner->name; }

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

void Component::SetEnabled(bool enable) {
    if (isEnabled == enable) return;
    isEnabled = enable;
    // Before Awake, or under an inactive object, only the flag changes and no hook runs here.
    if (!awoken || !owner->activeInHierarchy()) return;
    // enableNotified remembers which hook ran last, so neither runs twice in a row.
    if (enable && !enableNotified) {
        enableNotified = true;
        OnEnable();
        // Start is not called here but queued with the scene.
        if (!started) owner->scene().pendingStart.emplace_back(this);
    } else if (!enable && enableNotified) {
        enableNotified = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner->scene().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) { owner->scene().StopRoutine(handle); }

void Component::StopAllRoutines() { owner->scene().StopRoutinesOf(*this); }

void Destroy(SceneObject& object) { object.scene().DestroyLater(object); }
void Destroy(Component& component) { component.scene().DestroyLater(component); }
void Destroy(SceneObject* object) {
    if (object) Destroy(*object);
}
void Destroy(Component* component) {
    if (component) Destroy(*component);
}
void DestroyImmediate(SceneObject& object) { object.scene().DestroyNow(object); }
void DestroyImmediate(Component& component) { component.scene().DestroyNow(component); }
