#pragma once

#include "math/Color.h"
#include "math/Vec3.h"
#include "render/Camera.h"
#include "scene/SceneObject.h"

class Light;

// The sun as the passes of one frame see it: the first enabled light, or a dark default.
struct FrameLight {
    Vec3 towardSun = Vec3(0.3f, 0.8f, -0.5f).Normalized();
    Color color = Color::black();
    const Light* light = nullptr;
};

inline bool SeenBy(const Camera& cam, const SceneObject& obj) {
    return obj.layer >= 0 && obj.layer < 32 && ((cam.cullingMask >> obj.layer) & 1u);
}

inline Vec3 ToVec3(const Color& c) {
    return {c.r, c.g, c.b};
}
