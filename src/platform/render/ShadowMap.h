#pragma once

#include "math/Mat4.h"
#include "math/Quat.h"
#include "math/Vec3.h"

// A depth map of the sun: an orthographic view along the light that holds a sphere, snapped to
// whole texels so that shadow edges do not crawl as the sphere moves.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square; false if the driver refuses.
    bool Prepare(int size);
    // Chooses the light's view of the sphere round `center`; `lightDir` is the direction the light
    // travels. Casters up to `reachBack` beyond the sphere toward the sun throw their shadows into
    // it, and receivers up to `reachAhead` beyond it away from the sun take them.
    void Fit(const Vec3& center, float radius, const Vec3& lightDir, float reachBack, float reachAhead);
    // Where `p` falls on the map's face, in world units from its middle (x right, y up).
    Vec3 LightSpace(const Vec3& p) const;
    Vec3 FromLightSpace(const Vec3& p) const { return lightRotation * p; }
    // Binds the map's framebuffer for the depth pass, cleared unless `keep`.
    void BeginDepthPass(bool keep = false) const;
    // Copies the texels [x0, x1) x [y0, y1) of `from`, a map of the same size, into this one.
    void CopyTexels(const ShadowMap& from, int x0, int y0, int x1, int y1) const;
    void BindTexture(int unit) const;

    const Mat4& lightViewProjection() const { return viewProjection; }
    float texelWorldSize() const { return texelWorld; }
    int size() const { return mapSize; }

private:
    unsigned framebuffer = 0;
    unsigned depthTexture = 0;
    int mapSize = 0;
    Mat4 viewProjection;
    Quat lightRotation;
    float texelWorld = 0.1f;
};
