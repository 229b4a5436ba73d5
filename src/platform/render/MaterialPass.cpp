#include "render/MaterialPass.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "render/GlShaders.h"
#include "render/InstanceBatches.h"
#include "render/Material.h"
#include "geometry/Mesh.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/ShadowPass.h"
#include "scene/Time.h"
#include "scene/Transform.h"

bool MaterialPass::Init() {
    return mesh.Build("mesh", GlShaders::MeshVertex().c_str(), GlShaders::kMeshFragment);
}

void MaterialPass::Begin(const Camera& cam, const FrameLight& sun, const ShadowPass& shadows) {
    mesh.Use();
    mesh.Set("uViewProj", cam.ViewProjection());
    mesh.Set("uCamPos", cam.transform().position());
    mesh.Set("uSunDir", sun.towardSun);
    mesh.Set("uSunColor", ToVec3(sun.color));
    mesh.Set("uAmbient", ToVec3(RenderSettings::ambientLight));
    mesh.Set("uTime", Time::time);
    mesh.Set("uFog", RenderSettings::fog ? 1 : 0);
    mesh.Set("uFogColor", ToVec3(RenderSettings::fogColor));
    mesh.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    shadows.SetReceiverUniforms(mesh, sun);
    shadowsOn = shadows.drawn();
}

void MaterialPass::UseViewProjection(const Mat4& viewProjection) {
    mesh.Use();
    mesh.Set("uViewProj", viewProjection);
}

void MaterialPass::Draw(const Batch& b, const InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame,
                        RenderStats& stats) {
    const Material& m = *b.material;
    mesh.Set("uColor", m.color);
    mesh.Set("uLit", m.lit ? 1 : 0);
    mesh.Set("uVertexColors", m.vertexColors ? 1 : 0);
    const bool water = m.shading == Material::Shading::Water;
    mesh.Set("uWater", water ? 1 : 0);
    mesh.Set("uWave", water ? Vec4(m.waveHeight, std::max(m.waveLength, 0.01f), m.waveSpeed, 1.0f) : Vec4());
    mesh.Set("uShadows", shadowsOn && m.receiveShadows && b.receiveShadows ? 1 : 0);
    mesh.Set("uOutlinePass", 0);
    mesh.Set("uOutline", 0.0f);
    batches.Draw(mesh, b, meshes, frame, stats);
    ++stats.drawCalls;
    if (b.count > 1) ++stats.instancedBatches;
    if (!m.outline) return;
    // The highlight: the mesh again, pushed out from its centre, showing only its back faces.
    glCullFace(GL_FRONT);
    mesh.Set("uOutlinePass", 1);
    mesh.Set("uOutline", m.outlineWidth);
    mesh.Set("uOutlineCenter", b.mesh->GetBounds().center);
    mesh.Set("uColor", m.outlineColor);
    batches.Draw(mesh, b, meshes, frame, stats);
    ++stats.drawCalls;
    glCullFace(GL_BACK);
}
