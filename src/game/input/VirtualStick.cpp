/*
 * Places the ring under the finger at the first event and leaves it there, then derives currentDir
 * from the knob's clamped place.
 */
#include "game/input/VirtualStick.h"

#include "ui/RectTransform.h"

void VirtualStick::SetDraggedPositionContinue(PointerEventData& data, bool first, RectTransform& plane) {
    Vec3 p;
    if (!PointOnPlane(data, plane, p) || !InputOutsideImg_Obj || !InputCenterImg_Obj) return;
    Transform& ring = InputOutsideImg_Obj->transform();
    Transform& knob = InputCenterImg_Obj->transform();
    if (first) {
        ring.SetPosition(p);
        ring.SetRotation(plane.transform().rotation());
    }
    float scale = Scale();
    float radius = scale * 150.0f;
    Vec3 center = ring.position();
    Vec3 offset{p.x - center.x, p.y - center.y, 0.0f};
    // At scale 2 the radius is 300: a finger 600 to the right leaves the knob at 300, and 300 / 2
    // / 150 gives x 1.
    if (Vec3::Distance(center, p) > radius) {
        Vec3 dir = offset.Normalized();
        knob.SetPosition({center.x + dir.x * radius, center.y + dir.y * radius, 1.0f});
    } else {
        knob.SetPosition(p);
    }
    Vec3 k = knob.position();
    currentDir = {(k.x - center.x) / scale / 150.0f, 0.0f, (k.y - center.y) / scale / 150.0f};
}
