/*
 * Tries three fixed points of the window in order of preference and returns the first where the
 * topmost UI hit, or one of its ancestors, carries an active RotateInput. Without a UiSystem, or
 * when all three are covered, there is no spot.
 */
#include "game/dev/ViewArea.h"

#include "game/input/RotateInput.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/EventSystem.h"
#include "ui/UiSystem.h"

std::optional<ControlSpot> ViewArea::Spot(const Scene& scene) {
    UiSystem* ui = scene.FindSystem<UiSystem>();
    if (!ui) return std::nullopt;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // High on the right, above the thumb's buttons, clear of the coin counter in the corner.
    for (const Vec2 at : {Vec2(0.72f, 0.35f), Vec2(0.8f, 0.5f), Vec2(0.62f, 0.25f)}) {
        // On a 1280 by 720 window the first point is (921.6, 252) from the top; the raycast counts
        // y from the bottom, so it gets 468.
        const Vec2 fromTop(w * at.x, h * at.y);
        for (const SceneObject* hit = ui->Events().RaycastTop(Vec2(fromTop.x, h - fromTop.y)); hit;
             hit = hit->Parent())
            if (const RotateInput* area = hit->GetComponent<RotateInput>();
                area && area->isActiveAndEnabled())
                return ControlSpot{"View", fromTop.x, fromTop.y};
    }
    return std::nullopt;
}
