#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

class Camera;

// The sun's depth map: an orthographic view along the light that holds the camera's view out to
// the shadow distance, snapped to whole texels so that shadow edges do not crawl as the camera moves.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square; false if the driver refuses.
    bool Prepare(int size);
    // Chooses the light's view for `camera`; `lightDir` is the direction the light travels.
    void Fit(const Camera& camera, const Vec3& lightDir, float distance);
    // Binds the map's framebuffer and clears it for the depth pass.
    void BeginDepthPass() const;
    void BindTexture(int unit) const;

    const Mat4& lightViewProjection() const { return viewProjection; }
    float texelWorldSize() const { return texelWorld; }
    int size() const { return mapSize; }

private:
    unsigned framebuffer = 0;
    unsigned depthTexture = 0;
    int mapSize = 0;
    Mat4 viewProjection;
    float texelWorld = 0.1f;
};
