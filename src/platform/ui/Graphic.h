#pragma once

#include <cstdint>

#include "math/Color.h"
#include "math/Vec2.h"
#include "scene/Component.h"

class RectTransform;
class UiDrawList;

// Anything an interface element draws. A graphic with raycastTarget set takes touches.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;

    // Adds this frame's quads, in screen pixels, drawn at `canvasScale` screen pixels per canvas unit.
    virtual void Populate(UiDrawList& list, float canvasScale) = 0;

    // True when a touch at this screen point lands on the element: inside its rectangle and not
    // refused by a raycast filter on it or on any of its parents.
    bool Raycast(const Vec2& screenPoint) const;

    void Awake() override;

private:
    // Looked up again only once the object's components changed.
    RectTransform* ownRect = nullptr;
    uint64_t ownRectVersion = 0;
};
