#include "game/input/FingerReach.h"

#include "scene/Engine.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

namespace {
const Transform& Root(const Transform& t) {
    const Transform* r = &t;
    while (r->parent())
        r = r->parent();
    return *r;
}
}  // namespace

bool FingerReaches(const Scene& scene, const SceneObject& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    if (!rt) return true;
    const Rect r = rt->ScreenRect();
    // Asking where a touch would land changes nothing in the scene; the scene's interface system
    // is only looked up.
    const SceneObject* top = EventSystem::Of(const_cast<Scene&>(scene))
                                 .RaycastTop(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    return !top || &Root(top->transform()) == &Root(control.transform());
}
