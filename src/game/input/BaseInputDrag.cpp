/*
 * Runs the life of one drag: the begin event spawns the knob and ring, moves are passed to the
 * derived control together with the plane under the pointer, and the end event fades the images
 * out. The holding flag spans the drag, and spawned remembers the images, including those still
 * fading from earlier drags, so that disabling the area can destroy them all.
 */
#include "game/input/BaseInputDrag.h"

#include "game/input/IgnoreRaycast.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

void BaseInputDrag::Start() {
    InputCenterImg = Resources::LoadTemplate("InputCenterImg");
    InputOutsideImg = Resources::LoadTemplate("InputOutsideImg");
}

float BaseInputDrag::Scale() const {
    Canvas* canvas = InputCanvas ? InputCanvas.get() : FindInParents<Canvas>(&sceneObject());
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void BaseInputDrag::OnBeginDrag(PointerEventData& data) {
    // A second finger cannot start another drag while one is held.
    if (holding) return;
    Canvas* canvas = FindInParents<Canvas>(&sceneObject());
    if (!canvas) return;
    Transform* canvasT = &canvas->transform();
    SceneObject& knob = scene().Instantiate(InputCenterImg, canvasT);
    knob.transform().SetAsLastSibling();
    SceneObject& ring = scene().Instantiate(InputOutsideImg, canvasT);
    ring.transform().SetAsLastSibling();
    InputCenterImg_Obj = Ref<SceneObject>(knob);
    InputOutsideImg_Obj = Ref<SceneObject>(ring);
    // Images that finished fading have destroyed themselves; their empty references are dropped
    // here so the list does not grow with each drag.
    std::erase_if(spawned, [](const Ref<SceneObject>& img) { return !img; });
    spawned.push_back(InputCenterImg_Obj);
    spawned.push_back(InputOutsideImg_Obj);
    m_DraggingPlane = Ref<RectTransform>(dragOnSurfaces ? GetComponent<RectTransform>() : canvas->GetComponent<RectTransform>());
    // The derived control gets this first position while holding is still false; the first flag
    // marks the call.
    SetDraggedPosition(data, true);
    holding = true;
}

void BaseInputDrag::OnDrag(PointerEventData& data) {
    if (InputOutsideImg_Obj) SetDraggedPosition(data, false);
}

// With dragOnSurfaces the plane follows the pointer from one UI element to the next, and stays the
// last one when nothing is hit.
void BaseInputDrag::SetDraggedPosition(PointerEventData& data, bool first) {
    if (dragOnSurfaces) {
        SceneObject* over = data.pointerCurrentRaycast.sceneObject.get();
        if (RectTransform* rt = over ? over->GetComponent<RectTransform>() : nullptr) m_DraggingPlane = Ref<RectTransform>(rt);
    }
    if (m_DraggingPlane) SetDraggedPositionContinue(data, first, *m_DraggingPlane);
}

void BaseInputDrag::SetDraggedPositionContinue(PointerEventData&, bool, RectTransform&) {}

bool BaseInputDrag::PointOnPlane(const PointerEventData& data, RectTransform& plane, Vec3& point) const {
    return RectTransform::ScreenPointToWorldPointInRectangle(plane, data.position, nullptr, point);
}

void BaseInputDrag::OnDisable() {
    DropImages();
    // The images go even when no drag is held, since a fade from an earlier one may be unfinished.
    if (!holding) return;
    holding = false;
    OnEndDragContinue();
}

void BaseInputDrag::DropImages() {
    for (const Ref<SceneObject>& img : spawned)
        if (img) Destroy(*img);
    spawned.clear();
}

void BaseInputDrag::OnEndDrag(PointerEventData&) {
    holding = false;
    // The event system ends the drag of an area that was switched off; nothing can fade there.
    if (!isActiveAndEnabled()) {
        DropImages();
        OnEndDragContinue();
        return;
    }
    for (Ref<SceneObject>* img : {&InputCenterImg_Obj, &InputOutsideImg_Obj}) {
        if (!*img) continue;
        StartRoutine(des(*img));
        (*img)->AddComponent<IgnoreRaycast>();
    }
    OnEndDragContinue();
}

// Fades an image out over about a third of a second, then destroys it. The fraction t grows while
// also acting on the already reduced alpha, so the fade speeds up: with steps of 0.05, alpha goes
// from 1 to 0.95, then 0.855. At t = 1 it is exactly 0.
Routine BaseInputDrag::des(Ref<SceneObject> go) {
    co_await NextFrame();
    Ref<Image> image(go ? go->GetComponent<Image>() : nullptr);
    float t = 0.0f;
    for (;;) {
        // The image or its object may be destroyed between frames, so both are checked on each
        // pass.
        if (!image || !go) {
            if (go) Destroy(*go);
            co_return;
        }
        t += 3.0f * Time::deltaTime;
        Color c = image->color;
        c.a = c.a + (0.0f - c.a) * std::min(t, 1.0f);
        image->color = c;
        co_await NextFrame();
        if (t >= 1.0f) {
            if (go) Destroy(*go);
            co_return;
        }
    }
}
