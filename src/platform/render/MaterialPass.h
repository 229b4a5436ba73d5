#pragma once

#include <cstdint>

#include "render/FrameLight.h"
#include "render/GlProgram.h"

class GpuMeshCache;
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
    // One build of the shaders. Only what a mesh needs is compiled in (the software rasterizer
    // pays for every branch), so there are several, each built when first drawn and given the
    // view's uniforms when first used in a view.
    struct Variant {
        GlProgram program;
        bool tried = false;
        bool built = false;
        uint64_t viewStamp = 0;
        uint64_t sliceStamp = 0;
    };
    bool Build(int index);
    GlProgram& Choose(int index);

    Variant variants[24];  // three ways of taking shadows, with or without water, bones and outline
    GlProgram* current = nullptr;
    uint64_t viewStamp = 0;
    uint64_t sliceStamp = 0;
    Mat4 viewProjection;
    Vec3 eye;
    FrameLight light;
    const ShadowPass* shadowPass = nullptr;
    int shadowKind = 0;  // of this view's shadowed meshes: 0 none, 1 hard, 2 soft
};
