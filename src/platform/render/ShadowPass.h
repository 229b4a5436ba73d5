#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/FrameLight.h"
#include "render/Frustum.h"
#include "render/GlProgram.h"
#include "render/InstanceBatches.h"
#include "render/ShadowCasterCache.h"
#include "render/ShadowMap.h"

class GpuMeshCache;
class Renderer;
struct RenderStats;

// The sun's shadows for one camera, from two depth maps. The kept map holds every caster that
// stands still within a sphere round the camera a little wider than the shadow distance, and is
// drawn again only when the camera leaves that margin or a caster in it changes: drawing the city
// from the sun is the dearest thing a software rasterizer does in a frame. The moving map holds
// only what moves (people, cars, thrown things), fitted tightly round them and drawn every frame.
class ShadowPass {
public:
    bool Init();
    // Draws the maps (or decides there are none this frame); uses and refills `batches`.
    void Run(const Camera& cam, const std::vector<Renderer*>& renderers, const FrameLight& sun,
             InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats);
    // Whether the materials may sample the maps this frame.
    bool drawn() const { return drewMap; }
    // Where the moving casters' map lies this frame, if they have one.
    const Frustum* movingReach() const { return drewMoving ? &movingView : nullptr; }
    // Whether the receivers soften the shadows' edges.
    static bool soft(const FrameLight& sun);
    // The shadow uniforms of the lit material program, with the maps bound to texture units 1 and 2.
    void SetReceiverUniforms(GlProgram& p, const FrameLight& sun) const;

private:
    // Sizes and fits the moving map round `moving`, at most `largest` texels square.
    bool FitMoving(const std::vector<const Renderer*>& moving, int largest);
    void DrawInto(const ShadowMap& target, const std::vector<Batch>& list, InstanceBatches& batches,
                  GpuMeshCache& meshes, uint64_t frame, RenderStats& stats, bool keep = false);
    // The texels of the kept map that `r` may write, with a border; false if none.
    bool TexelsOf(const Renderer& r, int rect[4]) const;

    GlProgram depth;  // rigid casters
    GlProgram depthSkinned;
    ShadowMap kept;
    ShadowMap moving;
    ShadowCasterCache cache;
    // The kept map's sphere and what it was drawn for.
    std::shared_ptr<Liveness> regionCamera;
    Vec3 regionCenter;
    float regionRadius = 0.0f;
    float regionDistance = 0.0f;
    Vec3 regionLight;
    int regionSize = 0;
    bool drewMap = false;
    bool drewMoving = false;
    Frustum movingView{Mat4::Identity()};
    // The still casters alone, as the kept map was last drawn: the moving ones are drawn over the
    // kept map each frame, and the texels they wrote are taken back from here the next.
    ShadowMap still;
    std::vector<std::array<int, 4>> written;
};
