#pragma once

#include <cstdint>

#include "render/FrameLight.h"
#include "render/GlProgram.h"

class GpuMeshCache;
class InstanceBatches;
struct Material;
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
    void Use(GlProgram& p);
    void Prepare(GlProgram& p, const Material& m, bool water, bool shadowed);

    // The general stages; and for still meshes (most of the scene) stages that only place the vertex,
    // with and without the shadow lookups. Each holds its own copy of the view's uniforms.
    GlProgram mesh, stillShadowed, still;
    GlProgram* current = nullptr;
    bool shadowsOn = false;
};
