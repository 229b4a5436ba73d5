#include "game/dev/ControlReach.h"

#include "scene/Engine.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

bool ControlReach::Touchable(const SceneObject& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    UiSystem* ui = control.scene().FindSystem<UiSystem>();
    if (!rt) return false;
    if (!ui) return true;  // an interface never laid out has nothing over anything
    const Rect r = rt->ScreenRect();
    // The event system hands a press to the element hit and then up its parents.
    for (const SceneObject* hit = ui->Events().RaycastTop(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
         hit; hit = hit->Parent())
        if (hit == &control) return true;
    return false;
}
