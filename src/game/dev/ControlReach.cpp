#include "game/dev/ControlReach.h"

#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

bool ControlReach::Touchable(const SceneObject& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    UiSystem* ui = control.scene().FindSystem<UiSystem>();
    if (!rt) return false;
    const Rect r = rt->ScreenRect();
    // A control sliding in or out from beyond the edge cannot be tapped until its centre is inside.
    const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width) ||
        centre.y > static_cast<float>(Screen::height))
        return false;
    if (!ui) return true;  // an interface never laid out has nothing over anything
    // The event system hands a press to the element hit and then up its parents.
    for (const SceneObject* hit = ui->Events().RaycastTop(centre); hit; hit = hit->Parent())
        if (hit == &control) return true;
    return false;
}
