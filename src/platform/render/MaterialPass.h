#pragma once

#include <cstdint>

#include "render/FrameLight.h"
#include "render/GlProgram.h"

class GpuMeshCache;
class Frustum;
class InstanceBatches;
class ShadowPass;
struct Batch;
struct RenderStats;

// The scene's meshes in their materials: lit or flat, fogged, shadowed, the water's waves, and the
// outline of highlighted objects. Opaque and transparent batches alike; the caller sets blending.
class MaterialPass {
public:
    bool Init();
    // Makes the program current with everything that holds for the whole camera view.
    void Begin(const Camera& cam, const FrameLight& sun, const ShadowPass& shadows);
    // Makes the program current with the projection of one depth slice.
    void UseViewProjection(const Mat4& viewProjection);
    void Draw(const Batch& b, const InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame,
              RenderStats& stats);

private:
    // Without shadows; taking them hard or soft; and hard or soft with the moving casters' too.
    GlProgram programs[5];
    GlProgram* shadowed = nullptr;  // the ones that take this view's shadows, if any
    GlProgram* shadowedMoving = nullptr;
    const Frustum* movingReach = nullptr;
    GlProgram* current = nullptr;
    Vec3 eye;
    GlProgram& Choose(GlProgram& p);
};
