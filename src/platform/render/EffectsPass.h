#pragma once

#include "render/FrameLight.h"
#include "render/FxGeometry.h"
#include "render/GlProgram.h"

class Scene;
struct RenderStats;

// Particles, lines and trails: camera-facing geometry rebuilt every frame, blended over the scene.
class EffectsPass {
public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    bool Init();
    // Builds and uploads the geometry `cam` sees, once per camera view.
    void Prepare(Scene& scene, const Camera& cam, RenderStats& stats);
    // Draws what Prepare built, with the projection of one depth slice.
    void Draw(const Camera& cam, const Mat4& viewProjection);

private:
    GlProgram fx;
    FxGeometry geometry;
    unsigned vao = 0;
    unsigned buffer = 0;
};
