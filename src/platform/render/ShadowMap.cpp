#include "render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "scene/Log.h"
#include "scene/Transform.h"

namespace {
// Casters this far behind the fitted sphere (toward the sun) still throw shadows into it.
constexpr float kCasterReach = 80.0f;
}  // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depthTexture) glDeleteTextures(1, &depthTexture);
}

bool ShadowMap::Prepare(int size) {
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

void ShadowMap::Fit(const Camera& camera, const Vec3& lightDir, float distance) {
    const float farZ = std::min(distance, camera.farClipPlane);
    // The bounding sphere of the camera's view from the near plane to the shadow distance.
    Vec3 corners[8];
    int k = 0;
    for (float z : {camera.nearClipPlane, farZ})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                corners[k++] = camera.ViewportToWorldPoint({x, y, z});
    Vec3 center;
    for (const Vec3& c : corners)
        center += c;
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners)
        radius = std::max(radius, (c - center).Magnitude());
    radius = std::ceil(radius);

    const Quat rot =
        Quat::LookRotation(lightDir, std::fabs(lightDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    texelWorld = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 inLight = Quat::Inverse(rot) * center;
    inLight.x = std::floor(inLight.x / texelWorld) * texelWorld;
    inLight.y = std::floor(inLight.y / texelWorld) * texelWorld;
    center = rot * inLight;

    const Vec3 eye = center - lightDir.Normalized() * (radius + kCasterReach);
    const Mat4 view = Mat4::View(eye, rot);
    const Mat4 proj =
        Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
    viewProjection = proj * view;
}

void ShadowMap::BeginDepthPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, mapSize, mapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindTexture(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depthTexture);
}
