#include "render/ShadowPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/GlShaders.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "scene/Transform.h"

namespace {
// Casters this far beyond a map's sphere toward the sun still throw shadows into it.
constexpr float kCasterReach = 80.0f;
// The kept map's sphere is this share of the shadow distance wider than the distance, so the
// camera may walk that far before it is drawn again.
constexpr float kRegionMargin = 0.12f;
}  // namespace

bool ShadowPass::Init() {
    return depth.Build("shadow", GlShaders::DepthVertex(false).c_str(), GlShaders::kDepthFragment) &&
           depthSkinned.Build("shadow", GlShaders::DepthVertex(true).c_str(), GlShaders::kDepthFragment);
}

void ShadowPass::Run(const Camera& cam, const std::vector<Renderer*>& renderers, const FrameLight& sun,
                     InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats) {
    drewMap = false;
    const int size = RenderSettings::ShadowMapSize();
    if (RenderSettings::shadows == ShadowQuality::Disable || !sun.light ||
        sun.light->shadows == LightShadows::None || !kept.Prepare(size)) {
        cache.Forget();
        return;
    }
    const float distance = RenderSettings::shadowDistance;
    const Vec3 eye = cam.transform().position();
    const Vec3 lightDir = (-sun.towardSun).Normalized();
    // Another camera (or another scene's) sees other things: its map is its own.
    const bool regionChanged = cam.LivenessCell() != regionCamera || size != regionSize ||
                               distance != regionDistance ||
                               (lightDir - regionLight).SqrMagnitude() > 1e-8f ||
                               (eye - regionCenter).Magnitude() > distance * kRegionMargin;
    if (regionChanged) {
        regionCamera = cam.LivenessCell();
        regionCenter = eye;
        regionRadius = std::ceil(distance * (1.0f + kRegionMargin));
        regionDistance = distance;
        regionLight = lightDir;
        regionSize = size;
        kept.Fit(regionCenter, regionRadius, lightDir, kCasterReach, 0.0f);
    }
    const Frustum lightView(kept.lightViewProjection());
    std::vector<const Renderer*> casters;
    for (const Renderer* r : renderers) {
        const Material* m = r->sharedMaterial.get();
        if (!m || !r->castShadows || !m->castShadows || m->transparent || !r->MeshToDraw()) continue;
        if (!SeenBy(cam, r->sceneObject()) || !lightView.Intersects(r->WorldBounds())) continue;
        casters.push_back(r);
    }
    const ShadowCasterCache::Split split = cache.Sort(casters, frame, regionChanged);
    batches.Clear();
    const std::vector<Batch> stillList = batches.Gather(split.still, RenderSystem::Instancing());
    const std::vector<Batch> movingList = batches.Gather(split.moving, RenderSystem::Instancing());
    batches.Upload();
    if (split.redraw) {
        DrawInto(kept, stillList, batches, meshes, frame, stats);
        ++stats.shadowMapsRedrawn;
        if (!still.Prepare(size)) return;
        still.CopyTexels(kept, 0, 0, size, size);
    } else {
        for (const std::array<int, 4>& r : written)
            kept.CopyTexels(still, r[0], r[1], r[2], r[3]);
    }
    written.clear();
    // What moves is drawn over the still casters into the one map, so the receivers look up one
    // map (a second lookup cost every receiving pixel a sixth of its frame); each caster writes
    // only within its own box seen from the sun, which is taken back from the still copy next frame.
    if (!movingList.empty()) {
        for (const Renderer* r : split.moving) {
            int rect[4];
            if (TexelsOf(*r, rect)) written.push_back({rect[0], rect[1], rect[2], rect[3]});
        }
        DrawInto(kept, movingList, batches, meshes, frame, stats, true);
    }
    drewMap = true;
}

bool ShadowPass::TexelsOf(const Renderer& r, int rect[4]) const {
    const Bounds b = r.WorldBounds();
    const int size = kept.size();
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            b.center + Vec3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                            i & 4 ? b.extents.z : -b.extents.z);
        const Vec3 p = kept.lightViewProjection().MultiplyPoint(corner);
        for (int a = 0; a < 2; ++a) {
            const float t = ((a == 0 ? p.x : p.y) * 0.5f + 0.5f) * static_cast<float>(size);
            lo[a] = std::min(lo[a], t);
            hi[a] = std::max(hi[a], t);
        }
    }
    // Two texels more each way: the polygon offset and rasterizing cover whole texels.
    for (int a = 0; a < 2; ++a) {
        rect[a] = std::clamp(static_cast<int>(std::floor(lo[a])) - 2, 0, size);
        rect[a + 2] = std::clamp(static_cast<int>(std::ceil(hi[a])) + 2, 0, size);
    }
    return rect[0] < rect[2] && rect[1] < rect[3];
}

void ShadowPass::DrawInto(const ShadowMap& target, const std::vector<Batch>& list, InstanceBatches& batches,
                          GpuMeshCache& meshes, uint64_t frame, RenderStats& stats, bool keep) {
    target.BeginDepthPass(keep);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (GlProgram* p : {&depth, &depthSkinned}) {
        p->Use();
        p->Set("uViewProj", target.lightViewProjection());
    }
    // Only the faces turned away from the sun are drawn: a closed caster throws the same shadow,
    // the pavement (built without an underside) writes nothing, and a lit face is never compared
    // with its own depth.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    GlProgram* current = &depthSkinned;
    for (const Batch& b : list) {
        GlProgram* p = b.single && b.single->BonePalette() ? &depthSkinned : &depth;
        if (p != current) p->Use();
        current = p;
        batches.Draw(*p, b, meshes, frame, stats);
        ++stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

bool ShadowPass::soft(const FrameLight& sun) {
    return RenderSettings::shadows == ShadowQuality::All && sun.light &&
           sun.light->shadows == LightShadows::Soft;
}

void ShadowPass::SetReceiverUniforms(GlProgram& p, const FrameLight& sun) const {
    p.Set("uShadowMap", 1);
    if (!drewMap) return;
    kept.BindTexture(1);
    p.Set("uLightViewProj", kept.lightViewProjection());
    p.Set("uShadowTexel", 1.0f / static_cast<float>(kept.size()));
    p.Set("uShadowStrength", sun.light->shadowStrength);
    p.Set("uShadowDistance", RenderSettings::shadowDistance);
    p.Set("uShadowNormalBias", kept.texelWorldSize() * 1.5f);
}
