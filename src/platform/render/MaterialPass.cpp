#include "render/MaterialPass.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "geometry/Mesh.h"
#include "render/GlShaders.h"
#include "render/InstanceBatches.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "render/ShadowPass.h"
#include "scene/Time.h"
#include "scene/Transform.h"

bool MaterialPass::Init() {
    return mesh.Build("mesh", GlShaders::MeshVertex().c_str(), GlShaders::MeshFragment(true, true).c_str()) &&
           stillShadowed.Build("shadowed still mesh", GlShaders::StillMeshVertex().c_str(),
                               GlShaders::MeshFragment(true, false).c_str()) &&
           still.Build("still mesh", GlShaders::StillMeshVertex().c_str(),
                       GlShaders::MeshFragment(false, false).c_str());
}

void MaterialPass::Use(GlProgram& p) {
    if (current == &p) return;
    p.Use();
    current = &p;
}

void MaterialPass::Begin(const Camera& cam, const FrameLight& sun, const ShadowPass& shadows) {
    for (GlProgram* p : {&mesh, &stillShadowed, &still}) {
        p->Use();
        p->Set("uViewProj", cam.ViewProjection());
        p->Set("uCamPos", cam.transform().position());
        p->Set("uSunDir", sun.towardSun);
        p->Set("uSunColor", ToVec3(sun.color));
        p->Set("uAmbient", ToVec3(RenderSettings::ambientLight));
        p->Set("uTime", Time::time);
        p->Set("uFog", RenderSettings::fog ? 1 : 0);
        p->Set("uFogColor", ToVec3(RenderSettings::fogColor));
        p->Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
        shadows.SetReceiverUniforms(*p, sun);
    }
    current = &still;
    shadowsOn = shadows.drawn();
}

void MaterialPass::UseViewProjection(const Mat4& viewProjection) {
    for (GlProgram* p : {&mesh, &stillShadowed, &still}) {
        p->Use();
        p->Set("uViewProj", viewProjection);
    }
    current = &still;
}

void MaterialPass::Prepare(GlProgram& p, const Material& m, bool water, bool shadowed) {
    Use(p);
    p.Set("uColor", m.color);
    p.Set("uLit", m.lit ? 1 : 0);
    p.Set("uVertexColors", m.vertexColors ? 1 : 0);
    p.Set("uWater", water ? 1 : 0);
    p.Set("uShadows", shadowed ? 1 : 0);
    p.Set("uOutlinePass", 0);
}

void MaterialPass::Draw(const Batch& b, const InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame,
                        RenderStats& stats) {
    const Material& m = *b.material;
    const bool water = m.shading == Material::Shading::Water;
    const bool shadowed = shadowsOn && m.receiveShadows && b.receiveShadows;
    const bool skinned = b.single && b.single->BonePalette();
    const Vec4 wave = water ? Vec4(m.waveHeight, std::max(m.waveLength, 0.01f), m.waveSpeed, 1.0f) : Vec4();
    GlProgram& p = water || skinned ? mesh : shadowed ? stillShadowed : still;
    Prepare(p, m, water, shadowed);
    if (&p == &mesh) {
        mesh.Set("uWave", wave);
        mesh.Set("uOutline", 0.0f);
    }
    batches.Draw(p, b, meshes, frame, stats);
    ++stats.drawCalls;
    if (b.count > 1) ++stats.instancedBatches;
    if (!m.outline) return;
    // The highlight: the mesh again, pushed out from its centre, showing only its back faces.
    glCullFace(GL_FRONT);
    Prepare(mesh, m, water, shadowed);
    mesh.Set("uWave", wave);
    mesh.Set("uOutlinePass", 1);
    mesh.Set("uOutline", m.outlineWidth);
    mesh.Set("uOutlineCenter", b.mesh->GetBounds().center);
    mesh.Set("uColor", m.outlineColor);
    batches.Draw(mesh, b, meshes, frame, stats);
    ++stats.drawCalls;
    glCullFace(GL_BACK);
}
