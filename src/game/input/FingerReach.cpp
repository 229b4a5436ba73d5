/*
 * Raycasts the UI at the centre of a control's rectangle and compares hierarchy roots, so a hit
 * within the control's own hierarchy does not count as cover.
 */
#include "game/input/FingerReach.h"

#include "scene/Engine.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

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
    UiSystem* ui = scene.FindSystem<UiSystem>();
    // With nothing to test against, the control counts as reachable.
    if (!rt || !ui) return true;
    const Rect r = rt->ScreenRect();
    const SceneObject* top = ui->Events().RaycastTop(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    return !top || &Root(top->transform()) == &Root(control.transform());
}
