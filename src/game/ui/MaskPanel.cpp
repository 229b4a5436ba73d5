/*
 * Fades a panel between HideColor and ShowColor. Show stops the fade under way and starts another,
 * which goes on from the colour it finds.
 */
#include "game/ui/MaskPanel.h"

#include "ui/Image.h"

void MaskPanel::Initialize() {
    if (Initialized || !Panel) return;
    Panel->sceneObject().SetActive(false);
    PanelHidePos = Panel->transform().localPosition();
    Initialized = true;
}

void MaskPanel::Show(bool ShowOrHide) {
    StopRoutine(c_PanelMove);
    c_PanelMove = StartRoutine(PanelMove(ShowOrHide));
}

Routine MaskPanel::PanelMove(bool show) {
    if (!Panel) co_return;
    Panel->sceneObject().SetActive(true);
    Color target = show ? ShowColor : HideColor;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        fraction = std::min(fraction + 2.0f * Time::deltaTime, 1.0f);
        // The panel may have gone while the routine waited for the frame.
        if (!Panel) co_return;
        // Blends from the present colour, not the first one, so most of the change comes early;
        // the last step has fraction 1 and lands on the target.
        Panel->color = Color::Lerp(Panel->color, target, fraction);
        co_await NextFrame();
    }
    if (!show && Panel) Panel->sceneObject().SetActive(false);
}
