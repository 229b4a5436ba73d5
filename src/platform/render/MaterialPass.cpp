#include "render/MaterialPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <utility>

#include "render/Frustum.h"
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
    using GlShaders::ShadowLookup;
    const std::pair<ShadowLookup, bool> kinds[] = {{ShadowLookup::None, false},
                                                   {ShadowLookup::Hard, false},
                                                   {ShadowLookup::Soft, false},
                                                   {ShadowLookup::Hard, true},
                                                   {ShadowLookup::Soft, true}};
    const std::string vertex = GlShaders::MeshVertex();
    for (int i = 0; i < 5; ++i) {
        const std::string fragment = GlShaders::MeshFragment(kinds[i].first, kinds[i].second);
        if (!programs[i].Build("mesh", vertex.c_str(), fragment.c_str())) return false;
    }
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
    shadowed = shadowedMoving = nullptr;
    eye = cam.transform().position();
    movingReach = shadows.movingReach();
    if (shadows.drawn()) {
        const bool soft = shadows.soft(sun);
        shadowed = &programs[soft ? 2 : 1];
        shadowedMoving = &programs[soft ? 4 : 3];
        for (GlProgram* p : {shadowed, shadowedMoving}) {
            p->Use();
            shadows.SetReceiverUniforms(*p, sun);
        }
    }
    current = &programs[0];
    current->Use();
}

void MaterialPass::UseViewProjection(const Mat4& viewProjection) {
    for (GlProgram& mesh : programs) {
        if (&mesh != &programs[0] && &mesh != shadowed && &mesh != shadowedMoving) continue;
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
    // What lies wholly beyond the shadow distance takes none, and is spared the lookups.
    const float reach = RenderSettings::shadowDistance;
    const bool shade =
        shadowed && m.receiveShadows && b.receiveShadows && batches.Any(b, [&](const Bounds& box) {
            const Vec3 closest = Vec3::Min(Vec3::Max(eye, box.min()), box.max());
            return (closest - eye).SqrMagnitude() <= reach * reach;
        });
    const bool underMoving = shade && movingReach &&
                             batches.Any(b, [&](const Bounds& box) { return movingReach->Intersects(box); });
    GlProgram& mesh = Choose(!shade ? programs[0] : underMoving ? *shadowedMoving : *shadowed);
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
