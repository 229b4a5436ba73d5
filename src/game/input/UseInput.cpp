/*
 * Moves ring and knob to the finger on each event, so the next event measures from there.
 */
#include "game/input/UseInput.h"

#include "ui/RectTransform.h"

void UseInput::SetDraggedPositionContinue(PointerEventData& data, bool first, RectTransform& plane) {
    Vec3 p;
    if (!PointOnPlane(data, plane, p) || !InputOutsideImg_Obj || !InputCenterImg_Obj) return;
    Transform& ring = InputOutsideImg_Obj->transform();
    Transform& knob = InputCenterImg_Obj->transform();
    offSet = Vec3::zero();
    if (first) {
        ring.SetPosition(p);
        ring.SetRotation(plane.transform().rotation());
    }
    knob.SetPosition(p);
    Vec3 d = knob.position() - ring.position();
    float scale = Scale();
    // Moving 75 canvas units right gives x 0.5; vertical movement goes to z. A first event gives
    // zero, as the ring was just placed there.
    currentDir = offSet = {d.x / scale / 150.0f, 0.0f, d.y / scale / 150.0f};
    ring.SetPosition(p);
    ring.SetRotation(plane.transform().rotation());
}
