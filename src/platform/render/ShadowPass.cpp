#include "render/ShadowPass.h"

#include <GLES3/gl3.h>

#include "render/Frustum.h"
#include "render/GlShaders.h"
#include "render/InstanceBatches.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"

bool ShadowPass::Init() {
    return depth.Build("shadow", GlShaders::DepthVertex().c_str(), GlShaders::kDepthFragment);
}

void ShadowPass::Run(const Camera& cam, const std::vector<Renderer*>& renderers, const FrameLight& sun,
                     InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats) {
    drewMap = false;
    if (RenderSettings::shadows == ShadowQuality::Disable || !sun.light ||
        sun.light->shadows == LightShadows::None)
        return;
    if (!map.Prepare(RenderSettings::ShadowMapSize())) return;
    map.Fit(cam, -sun.towardSun, RenderSettings::shadowDistance);
    const Frustum lightView(map.lightViewProjection());
    std::vector<const Renderer*> casters;
    for (const Renderer* r : renderers) {
        const Material* m = r->sharedMaterial.get();
        if (!m || !r->castShadows || !m->castShadows || m->transparent || !r->MeshToDraw()) continue;
        if (!SeenBy(cam, r->sceneObject()) || !lightView.Intersects(r->WorldBounds())) continue;
        casters.push_back(r);
    }
    batches.Clear();
    const std::vector<Batch> list = batches.Gather(casters, RenderSystem::Instancing());
    batches.Upload();
    map.BeginDepthPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    depth.Use();
    depth.Set("uViewProj", map.lightViewProjection());
    // Only the faces turned away from the sun are drawn: a closed caster throws the same shadow,
    // the pavement (built without an underside) writes nothing, and a lit face is never compared
    // with its own depth.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const Batch& b : list) {
        batches.Draw(depth, b, meshes, frame, stats);
        ++stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    drewMap = true;
}

void ShadowPass::SetReceiverUniforms(GlProgram& p, const FrameLight& sun) const {
    p.Set("uShadowMap", 1);
    p.Set("uLightViewProj", map.lightViewProjection());
    p.Set("uShadowNormalBias", 0.0f);
    if (!drewMap) return;
    const bool soft =
        RenderSettings::shadows == ShadowQuality::All && sun.light->shadows == LightShadows::Soft;
    map.BindTexture(1);
    p.Set("uSoftShadows", soft ? 1 : 0);
    p.Set("uShadowTexel", 1.0f / static_cast<float>(map.size()));
    p.Set("uShadowStrength", sun.light->shadowStrength);
    p.Set("uShadowDistance", RenderSettings::shadowDistance);
    p.Set("uShadowNormalBias", map.texelWorldSize() * 1.5f);
}
