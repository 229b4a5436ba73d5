/*
 * Owns a depth texture that casters are drawn into from the light's side and that receivers sample
 * with a depth comparison. Prepare sets the texel count; Fit turns it into the texel size, light
 * rotation and matrix, so it must run after Prepare and again when the size changes. LightSpace
 * and FromLightSpace use the rotation of the last Fit.
 */
#include "render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "scene/Log.h"

ShadowMap::~ShadowMap() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depthTexture) glDeleteTextures(1, &depthTexture);
}

bool ShadowMap::Prepare(int size) {
    // A refusal leaves mapSize at 0, so the next call with a real size tries again.
    if (size == mapSize && framebuffer) return true;
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    if (!depthTexture) glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of comparing the receiver's depth with the stored one: lit when
    // less or equal.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render: the driver refuses a ", size, "x", size, " shadow map; shadows are off");
        mapSize = 0;
        return false;
    }
    mapSize = size;
    return true;
}

void ShadowMap::Fit(const Vec3& center, float radius, const Vec3& lightDir, float reachBack,
                    float reachAhead) {
    const Vec3 dir = lightDir.Normalized();
    // The up vector must not run along `dir`; within about 8 degrees of vertical, forward takes
    // its place.
    lightRotation = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    // The map spans the sphere's diameter: radius 64 over 1024 texels gives 0.125 world units
    // each.
    texelWorld = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 inLight = Quat::Inverse(lightRotation) * center;
    // With texels of 0.125, an x of 3.3 snaps to 3.25. Depth along z is left alone, since it does
    // not shift the texel grid.
    inLight.x = std::floor(inLight.x / texelWorld) * texelWorld;
    inLight.y = std::floor(inLight.y / texelWorld) * texelWorld;
    const Vec3 snapped = lightRotation * inLight;

    // Set back so the near plane at 0 takes in the farthest casters: radius 56 and reachBack 80
    // put the eye 136 behind the centre, with a depth range of 192 when reachAhead is 0.
    const Vec3 eye = snapped - dir * (radius + reachBack);
    const Mat4 view = Mat4::View(eye, lightRotation);
    const Mat4 proj =
        Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reachBack + reachAhead);
    viewProjection = proj * view;
}

Vec3 ShadowMap::LightSpace(const Vec3& p) const {
    return Quat::Inverse(lightRotation) * p;
}

void ShadowMap::BeginDepthPass(bool keep) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, mapSize, mapSize);
    // The clear below obeys the depth mask, so writing must be on first.
    glDepthMask(GL_TRUE);
    if (!keep) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::CopyTexels(const ShadowMap& from, int x0, int y0, int x1, int y1) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDepthMask(GL_TRUE);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void ShadowMap::BindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depthTexture);
}
