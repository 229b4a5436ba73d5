/*
 * Follows one finger by its pointer id, from press to the matching lift, recolouring the accents
 * and calling onHold at both ends.
 */
#include "content/hud/HoldButton.h"

#include "ui/Graphic.h"
#include "ui/PointerEventData.h"

void HoldButton::OnPointerDown(PointerEventData& eventData) {
    // A second finger on a held button neither presses it again nor releases it.
    if (pressingPointer) return;
    pressingPointer = eventData.pointerId;
    ShowPressed(true);
    if (onHold) onHold(true);
}

void HoldButton::OnPointerUp(PointerEventData& eventData) {
    if (!pressingPointer || *pressingPointer != eventData.pointerId) return;
    // Cleared before onHold runs, so held() is already false inside the callback.
    pressingPointer.reset();
    ShowPressed(false);
    if (onHold) onHold(false);
}

void HoldButton::ShowPressed(bool pressed) {
    if (pressed) {
        restColors.clear();
        for (const Ref<Graphic>& g : accents) {
            // A missing accent still stores a colour, which keeps restColors in step with accents
            // by index.
            restColors.push_back(g ? g->color : Color());
            if (g) g->color = pressedColor.WithAlpha(g->color.a);
        }
        return;
    }
    for (size_t i = 0; i < accents.size() && i < restColors.size(); ++i)
        if (accents[i]) accents[i]->color = restColors[i];
}
