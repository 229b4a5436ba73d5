/*
 * Converts points between world, viewport and screen space for a perspective camera, and picks the
 * main camera. Viewport coordinates run from 0 to 1 across the view, screen ones are those scaled
 * by the pixel size, and z is the depth along the view in both. The way in goes through the
 * matrices; the way back is worked out from the field of view and the camera's pose.
 */
#include "render/Camera.h"

#include <cmath>

#include "render/RenderSystem.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "scene/Transform.h"

void Camera::Awake() {
    scene().GetSystem<RenderSystem>();
}

int Camera::pixelWidth() const {
    return Screen::width;
}
int Camera::pixelHeight() const {
    return Screen::height;
}

float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    return ProjectionBetween(nearClipPlane, farClipPlane);
}

Mat4 Camera::ProjectionBetween(float nearZ, float farZ) const {
    return Mat4::Perspective(fieldOfView, aspect(), nearZ, farZ);
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::View(transform().position(), transform().rotation());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
    // A point in the camera's own plane has no projection; keep it finite and on its side.
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    // The divided coordinates run from -1 to 1, so 0 lands at 0.5, the middle of the view.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {w > 0 ? s.x / w : 0.0f, h > 0 ? s.y / h : 0.0f, s.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Half the view's height at depth z is tanHalf × z: with a field of view of 90 degrees and a
    // depth of 10, viewport y of 1 lies 10 above the centre.
    Vec3 local((v.x * 2.0f - 1.0f) * tanHalf * aspect() * v.z, (v.y * 2.0f - 1.0f) * tanHalf * v.z, v.z);
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Starts on the near plane, so the ray skips whatever is closer to the camera than that.
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const Vec3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

// Picks the enabled camera with the lowest depth. On a tie the first one found stays; null means
// none is enabled.
Camera* Camera::main(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}
