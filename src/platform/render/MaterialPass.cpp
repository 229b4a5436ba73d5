#include "render/MaterialPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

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
    const GlShaders::ShadowLookup lookups[] = {GlShaders::ShadowLookup::None, GlShaders::ShadowLookup::Hard,
                                               GlShaders::ShadowLookup::Soft};
    const std::string vertex = GlShaders::MeshVertex();
    for (int i = 0; i < 3; ++i)
        if (!programs[i].Build("mesh", vertex.c_str(), GlShaders::MeshFragment(lookups[i]).c_str())) return false;
    return true;
}

void MaterialPass::Begin(const Camera& cam, const FrameLight& sun, const ShadowPass& shadows) {
    for (GlProgram& mesh : programs) {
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
    }
    shadowed = nullptr;
    if (shadows.drawn()) {
        shadowed = &programs[shadows.soft(sun) ? 2 : 1];
        shadowed->Use();
        shadows.SetReceiverUniforms(*shadowed, sun);
    }
    current = &programs[0];
    current->Use();
}

void MaterialPass::UseViewProjection(const Mat4& viewProjection) {
    for (GlProgram& mesh : programs) {
        if (&mesh != &programs[0] && &mesh != shadowed) continue;
        mesh.Use();
        mesh.Set("uViewProj", viewProjection);
    }
    current = &programs[0];
    current->Use();
}

GlProgram& MaterialPass::Choose(GlProgram& p) {
    if (current != &p) p.Use();
    current = &p;
    return p;
}

void MaterialPass::Draw(const Batch& b, const InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame,
                        RenderStats& stats) {
    const Material& m = *b.material;
    GlProgram& mesh = Choose(shadowed && m.receiveShadows && b.receiveShadows ? *shadowed : programs[0]);
    mesh.Set("uColor", m.color);
    mesh.Set("uLit", m.lit ? 1 : 0);
    mesh.Set("uVertexColors", m.vertexColors ? 1 : 0);
    const bool water = m.shading == Material::Shading::Water;
    mesh.Set("uWater", water ? 1 : 0);
    mesh.Set("uWave", water ? Vec4(m.waveHeight, std::max(m.waveLength, 0.01f), m.waveSpeed, 1.0f) : Vec4());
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
