#pragma once

#include "scene/Component.h"
#include "ui/PointerHandlers.h"
#include "ui/UiEvent.h"

class Graphic;

// Calls onClick when a press on it is released over it. While pressed, its graphic (the one on
// the same object unless another is given) is darkened.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    UiEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    float pressedTint = 0.78f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

    bool pressed() const { return isPressed; }

private:
    Graphic* Target() const;
    void Release();

    bool isPressed = false;
};
