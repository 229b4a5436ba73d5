/*
 * Darkens a graphic by multiplying its colour on press and restores it by dividing on release or
 * disable, with isPressed pairing the two.
 */
#include "ui/Button.h"

#include "scene/Scene.h"
#include "ui/Graphic.h"

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable || isPressed) return;
    isPressed = true;
    if (Graphic* g = Target()) {
        g->color.r *= pressedTint;
        g->color.g *= pressedTint;
        g->color.b *= pressedTint;
    }
}

void Button::Release() {
    // A pointer-up followed by a disable gets here twice; the second call must not divide again
    // and brighten the graphic.
    if (!isPressed) return;
    isPressed = false;
    if (Graphic* g = Target()) {
        g->color.r /= pressedTint;
        g->color.g /= pressedTint;
        g->color.b /= pressedTint;
    }
}

void Button::OnPointerUp(PointerEventData&) {
    Release();
}

void Button::OnDisable() {
    Release();
}

void Button::OnPointerClick(PointerEventData&) {
    if (interactable) onClick.Invoke();
}
