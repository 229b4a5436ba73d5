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
    if (!ui) return true;  // an interface never laid out has nothing over anything
    const Rect r = rt->ScreenRect();
    const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // A panel sliding away carries its buttons past the window's edge, where no finger reaches.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(Screen::width) ||
        centre.y > static_cast<float>(Screen::height))
        return false;
    // The event system hands a press to the element hit and then up its parents.
    for (const SceneObject* hit = ui->Events().RaycastTop(centre); hit; hit = hit->Parent())
        if (hit == &control) return true;
    return false;
}
