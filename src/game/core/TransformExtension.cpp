/*
 * Apart from SetLocalPosition, which replaces all three values, the setters read the current
 * vector, swap one component and write it back.
 */
#include "game/core/TransformExtension.h"

#include "scene/Transform.h"

void TransformExtension::SetPositionY(Transform& t, float y) {
    Vec3 p = t.position();
    t.SetPosition({p.x, y, p.z});
}

void TransformExtension::SetLocalPosition(Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }

void TransformExtension::SetEulerAnglesY(Transform& t, float y) {
    Vec3 e = t.localEulerAngles();
    // The parent's turn does not enter: local angles (10, 50, 0) with y = 30 write world angles
    // (10, 30, 0).
    t.SetEulerAngles({e.x, y, e.z});
}

void TransformExtension::SetLocalEulerAnglesX(Transform& t, float x) {
    Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({x, e.y, e.z});
}

void TransformExtension::SetLocalEulerAnglesY(Transform& t, float y) {
    Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, y, e.z});
}

void TransformExtension::SetLocalEulerAnglesZ(Transform& t, float z) {
    Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, z});
}
