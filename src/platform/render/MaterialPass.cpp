/*
 * Draws batches of meshes with a shader variant picked for each one, compiling most variants only
 * when they are first needed. Begin stores the view, light and shadow state that later calls rely
 * on, so it comes before UseViewProjection and Draw. Draw works out a variant index and Choose
 * makes that program current. Two stamps tell Choose which uniforms a program still lacks for this
 * view or slice, so switching back and forth between variants does not resend them.
 */
#include "render/MaterialPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "render/GlShaders.h"
#include "render/InstanceBatches.h"
#include "render/Material.h"
#include "geometry/Mesh.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/RenderSystem.h"
#include "render/ShadowPass.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace {
// A variant's place: how it takes shadows (none, hard, soft), and whether it shades water.
constexpr int kShadowKinds = 3;
constexpr int kWater = 1 * kShadowKinds, kSkinned = 2 * kShadowKinds, kOutline = 4 * kShadowKinds;
constexpr int kVariants = 8 * kShadowKinds;
// The index packs the shadow kind as the remainder by 3 and the three flags as bits of the
// quotient. Soft shadows on skinned water give 2 + 3 + 6 = 11, which Build unpacks as 11 % 3 = 2
// and 11 / 3 = 3, the water and skinned bits.
int VariantIndex(int shadowKind, bool water, bool skinned, bool outline) {
    return shadowKind + (water ? kWater : 0) + (skinned ? kSkinned : 0) + (outline ? kOutline : 0);
}
}  // namespace

bool MaterialPass::Init() {
    // The plain variant and the fullest prove the driver takes the shaders; the others are built
    // when first drawn.
    return Build(0) && Build(kVariants - 1);
}

bool MaterialPass::Build(int index) {
    using GlShaders::ShadowLookup;
    Variant& v = variants[index];
    // Set before compiling, so a variant that fails is not compiled again on every draw.
    v.tried = true;
    const int kind = index % kShadowKinds;
    const ShadowLookup lookup =
        kind == 0 ? ShadowLookup::None : kind == 1 ? ShadowLookup::Hard : ShadowLookup::Soft;
    const int flags = index / kShadowKinds;
    const bool water = flags & 1, skinned = flags & 2, outline = flags & 4;
    const std::string vertex = GlShaders::MeshVertex(skinned, water, outline);
    const std::string fragment = GlShaders::MeshFragment(lookup, water, outline);
    v.built = v.program.Build("mesh", vertex.c_str(), fragment.c_str());
    return v.built;
}

void MaterialPass::Begin(const Camera& cam, const FrameLight& sun, const ShadowPass& shadows) {
    ++viewStamp;
    ++sliceStamp;
    viewProjection = cam.ViewProjection();
    eye = cam.transform().position();
    light = sun;
    // Only the address is kept, so the shadow pass must outlive this view's draws.
    shadowPass = &shadows;
    shadowKind = !shadows.drawn() ? 0 : shadows.soft(sun) ? 2 : 1;
    // Forces the next Choose to bind its program, whatever was bound since the last view.
    current = nullptr;
}

void MaterialPass::UseViewProjection(const Mat4& vp) {
    viewProjection = vp;
    ++sliceStamp;
}

GlProgram& MaterialPass::Choose(int index) {
    Variant* v = &variants[index];
    if (!v->tried) Build(index);
    if (!v->built) v = &variants[0];
    if (current != &v->program) v->program.Use();
    current = &v->program;
    GlProgram& p = v->program;
    // Uniforms stay with their program, so each variant is filled once per view. Begin raises the
    // stamp from 0 before any draw, so a new variant never looks up to date.
    if (v->viewStamp != viewStamp) {
        v->viewStamp = viewStamp;
        p.Set("uCamPos", eye);
        p.Set("uSunDir", light.towardSun);
        p.Set("uSunColor", ToVec3(light.color));
        p.Set("uAmbient", ToVec3(RenderSettings::ambientLight));
        p.Set("uTime", Time::time);
        p.Set("uFog", RenderSettings::fog ? 1 : 0);
        p.Set("uFogColor", ToVec3(RenderSettings::fogColor));
        p.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
        if (index % kShadowKinds != 0) shadowPass->SetReceiverUniforms(p, light);
    }
    if (v->sliceStamp != sliceStamp) {
        v->sliceStamp = sliceStamp;
        p.Set("uViewProj", viewProjection);
    }
    return p;
}

void MaterialPass::Draw(const Batch& b, const InstanceBatches& batches, GpuMeshCache& meshes, uint64_t frame,
                        RenderStats& stats) {
    const Material& m = *b.material;
    // What lies wholly beyond the shadow distance takes none, and is spared the lookups.
    const float reach = RenderSettings::shadowDistance;
    const bool shade =
        shadowKind != 0 && m.receiveShadows && b.receiveShadows && batches.Any(b, [&](const Bounds& box) {
            // Clamping the eye into the box gives the box's nearest point; an eye inside gives
            // itself, at distance 0.
            const Vec3 closest = Vec3::Min(Vec3::Max(eye, box.min()), box.max());
            return (closest - eye).SqrMagnitude() <= reach * reach;
        });
    const bool water = m.shading == Material::Shading::Water;
    const bool skinned = b.single && b.single->BonePalette();
    GlProgram& mesh =
        Choose(VariantIndex(!shade ? 0 : shadowKind, water, skinned, m.outline));
    mesh.Set("uColor", m.color);
    mesh.Set("uLit", m.lit ? 1 : 0);
    mesh.Set("uVertexColors", m.vertexColors ? 1 : 0);
    mesh.Set("uWave", water ? Vec4(m.waveHeight, std::max(m.waveLength, 0.01f), m.waveSpeed, 1.0f) : Vec4());
    // An earlier outlined batch may have left these set in the same program.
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
    // Later batches count on back faces being culled again.
    glCullFace(GL_BACK);
}
