/*
 * Keeps a toggle's value, its graphic and its group in step: clicks and setters meet in Set, which
 * has an active group switch the others off before the result is shown and announced.
 */
#include "ui/Toggle.h"

#include "ui/Graphic.h"
#include "ui/ToggleGroup.h"

void Toggle::SetGroup(ToggleGroup* g) {
    if (toggleGroup) toggleGroup->Unregister(*this);
    toggleGroup.Reset(g);
    if (!g) return;
    g->Register(*this);
    if (on && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    // Stored before the group is told, so that the others, switched off through their own Set,
    // find one still on and stay off.
    on = value;
    ToggleGroup* g = toggleGroup.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that must keep one stays on.
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (graphic) graphic->SetEnabled(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable) SetIsOn(!on);
}

void Toggle::OnDestroy() {
    if (toggleGroup) toggleGroup->Unregister(*this);
}
