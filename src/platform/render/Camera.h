#pragma once

#include <cstdint>

#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Ray.h"
#include "math/Vec3.h"
#include "scene/Component.h"

enum class CameraClearFlags { Skybox, SolidColor };

// A perspective camera looking along its object's forward axis. The projection maths needs no GPU:
// screen points are pixels of the process-wide Screen size with the origin at the bottom left;
// viewport points run 0..1 over the screen; in both, z is the distance in front of the camera
// (negative behind it).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Hex(0x314D79);
    uint32_t cullingMask = ~0u;
    // Cameras draw in increasing depth; the one drawn last is on top.
    float depth = 0.0f;

    void Awake() override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 projectionMatrix() const;
    // The camera's projection over another depth range (the renderer draws far views in slices).
    Mat4 ProjectionBetween(float nearZ, float farZ) const;
    Mat4 worldToCameraMatrix() const;
    Mat4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    // A viewport point with z = distance in front of the camera back to the world.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // The ray from the near plane through the point (z is ignored).
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    // The first active, enabled camera of the scene with the lowest depth.
    static Camera* main(const Scene& scene);
};
