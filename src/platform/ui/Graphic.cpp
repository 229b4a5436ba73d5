/*
 * Gives an element a cached rectangle, adding one if the object has none, and tests a touch first
 * against that rectangle and then against the enabled filters up its parents.
 */
#include "ui/Graphic.h"

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "ui/IRaycastFilter.h"
#include "ui/RectTransform.h"

RectTransform& Graphic::rectTransform() {
    if (ownRect && ownRectVersion == sceneObject().TreeVersion()) return *ownRect;
    ownRect = GetComponent<RectTransform>();
    if (!ownRect) ownRect = &sceneObject().AddComponent<RectTransform>();
    // Read after AddComponent, since adding changes the version; an earlier value would make the
    // next call search again.
    ownRectVersion = sceneObject().TreeVersion();
    return *ownRect;
}

const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
}

void Graphic::Awake() {
    rectTransform();
}

bool Graphic::Raycast(const Vec2& screenPoint) const {
    if (!RectTransform::RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    for (const SceneObject* o = &sceneObject(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
            if (filter && c->enabled() && !filter->IsRaycastLocationValid(screenPoint)) return false;
        }
    }
    return true;
}
