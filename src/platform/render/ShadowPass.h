#pragma once

#include <cstdint>
#include <vector>

#include "render/FrameLight.h"
#include "render/GlProgram.h"
#include "render/ShadowMap.h"

class GpuMeshCache;
class InstanceBatches;
class Renderer;
struct RenderStats;

// The sun's depth map for one camera: every shadow caster near enough to the view, drawn from the
// light at the quality the settings choose.
class ShadowPass {
public:
    bool Init();
    // Draws the map (or decides there is none this frame); uses and refills `batches`.
    void Run(const Camera& cam, const std::vector<Renderer*>& renderers, const FrameLight& sun,
             InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats);
    // Whether the last Run drew a map the materials may sample.
    bool drawn() const { return drewMap; }
    // The shadow uniforms of the lit material program, with the map bound to texture unit 1.
    void SetReceiverUniforms(GlProgram& p, const FrameLight& sun) const;

private:
    GlProgram depth;
    ShadowMap map;
    bool drewMap = false;
};
