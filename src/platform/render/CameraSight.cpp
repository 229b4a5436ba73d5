/*
 * Answers whether any enabled camera can see a box from a cache of frustums and culling masks;
 * both queries call Gather first, which rebuilds the cache only when the scene or the frame count
 * has changed.
 */
#include "render/CameraSight.h"

#include "render/Camera.h"
#include "scene/Scene.h"
#include "scene/Time.h"

void CameraSight::Gather(const Scene& scene) {
    // Because of this early return, a camera moved or switched on after the frame's first query
    // counts only from the next frame.
    if (gatheredFor == &scene && gatheredFrame == Time::frameCount) return;
    views.clear();
    for (Camera* cam : scene.FindObjectsOfType<Camera>())
        if (cam->enabled()) views.push_back({Frustum(cam->ViewProjection()), cam->cullingMask});
    gatheredFor = &scene;
    gatheredFrame = Time::frameCount;
}

bool CameraSight::AnyCamera(const Scene& scene) {
    Gather(scene);
    return !views.empty();
}

bool CameraSight::Sees(const Scene& scene, const Bounds& box, int layer) {
    Gather(scene);
    if (views.empty()) return true;
    const uint32_t bit = 1u << (layer & 31);
    for (const View& v : views)
        if ((v.mask & bit) && v.frustum.Intersects(box)) return true;
    return false;
}
