#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "math/Color.h"
#include "scene/Component.h"
#include "ui/PointerHandlers.h"

class Graphic;

// A HUD button held down by a finger: told true when the finger lands on it and false when it
// lifts, wherever the finger has wandered meanwhile, or when the button is switched off under it
// (the event system then lifts the finger for it). While held, its accent graphics take the
// pressed colour.
class HoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::function<void(bool)> onHold;
    std::vector<Ref<Graphic>> accents;
    Color pressedColor = Color::Hex(0xFFD23F);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    bool held() const { return pressingPointer.has_value(); }

private:
    void ShowPressed(bool pressed);

    std::optional<int> pressingPointer;
    std::vector<Color> restColors;
};
