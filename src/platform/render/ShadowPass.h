#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/FrameLight.h"
#include "render/GlProgram.h"
#include "render/InstanceBatches.h"
#include "render/ShadowCasterCache.h"
#include "render/ShadowMap.h"

class GpuMeshCache;
class Renderer;
struct RenderStats;

// The sun's shadows for one camera, from one depth map round a sphere a little wider than the
// shadow distance. What stands still in it is drawn again only when the camera leaves that margin
// or a caster in it changes: drawing the city from the sun is the dearest thing a software
// rasterizer does in a frame. What moves (people, cars, thrown things) is drawn over it every frame.
class ShadowPass {
public:
    bool Init();
    // Draws the maps (or decides there are none this frame); uses and refills `batches`.
    void Run(const Camera& cam, const std::vector<Renderer*>& renderers, const FrameLight& sun,
             InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats);
    // Whether the materials may sample the maps this frame.
    bool drawn() const { return drewMap; }
    // Whether the receivers soften the shadows' edges.
    static bool soft(const FrameLight& sun);
    // The shadow uniforms of the lit material program, with the map bound to texture unit 1.
    void SetReceiverUniforms(GlProgram& p, const FrameLight& sun) const;

private:
    void DrawInto(const ShadowMap& target, const std::vector<Batch>& list, InstanceBatches& batches,
                  GpuMeshCache& meshes, uint64_t frame, RenderStats& stats, bool keep = false);
    // The texels of the kept map that `r` may write, with a border; false if none.
    bool TexelsOf(const Renderer& r, int rect[4]) const;

    GlProgram depth;  // rigid casters
    GlProgram depthSkinned;
    ShadowMap kept;
    ShadowCasterCache cache;
    // The kept map's sphere and what it was drawn for.
    std::shared_ptr<Liveness> regionCamera;
    Vec3 regionCenter;
    float regionRadius = 0.0f;
    float regionDistance = 0.0f;
    Vec3 regionLight;
    int regionSize = 0;
    bool drewMap = false;
    // The still casters alone, as the kept map was last drawn: the moving ones are drawn over the
    // kept map each frame, and the texels they wrote are taken back from here the next.
    ShadowMap still;
    std::vector<std::array<int, 4>> written;
};
