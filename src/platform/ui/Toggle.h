#pragma once

#include "scene/Component.h"
#include "ui/PointerHandlers.h"
#include "ui/UiEvent.h"

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it; in a group that allows no switching off, a click on the
// toggle that is on leaves it on. `graphic` (a check mark) is shown exactly while it is on.
class Toggle : public Component, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    bool interactable = true;
    Ref<Graphic> graphic;

    bool isOn() const { return on; }
    // Tells onValueChanged when the value changes (and when a group keeps it on).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool on = true;
    Ref<ToggleGroup> toggleGroup;
};
