#include "render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/FxGeometry.h"
#include "render/GlProgram.h"
#include "render/GlShaders.h"
#include "render/GpuMeshCache.h"
#include "render/GpuTextureCache.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "render/ShadowMap.h"
#include "render/TrailRenderer.h"
#include "render/UiDrawList.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace {
// Made on the first frame drawn and freed by RenderOutput::Detach, which the GL context's owner
// calls while the context is current. Never by a static destructor: by then the context may be gone.
std::unique_ptr<GlRenderer>& Instance() {
    static auto* const instance = new std::unique_ptr<GlRenderer>();
    return *instance;
}

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

bool SeenBy(const Camera& cam, const SceneObject& obj) {
    return obj.layer >= 0 && obj.layer < 32 && ((cam.cullingMask >> obj.layer) & 1u);
}

Vec3 ToVec3(const Color& c) {
    return {c.r, c.g, c.b};
}

// Objects drawn together: one mesh, one material, any number of instances.
struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Renderer* single = nullptr;  // set when the batch is one skinned or transparent object
    bool receiveShadows = true;
    size_t first = 0;
    size_t count = 0;
};

struct SunState {
    Vec3 towardSun = Vec3(0.3f, 0.8f, -0.5f).Normalized();
    Color color = Color::black();
    const Light* light = nullptr;
};
}  // namespace

struct GlRenderer::Impl {
    bool ready = false;
    bool failed = false;
    uint64_t frame = 0;

    GlProgram mesh, depth, sky, fx, ui;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    ShadowMap shadow;
    bool shadowsThisFrame = false;

    unsigned sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0;
    unsigned instanceBuffer = 0;
    unsigned fxVao = 0, fxBuffer = 0;
    unsigned uiVao = 0, uiBuffer = 0;
    unsigned emptyVao = 0;

    std::vector<Mat4> instances;
    FxGeometry fxGeometry;
    RenderStats* stats = nullptr;

    ~Impl();
    bool Init();
    void ResizeSceneTarget(int w, int h);
    void Render(Scene& scene, const UiDrawList& list, RenderStats& s);
    void RenderCamera(Scene& scene, const Camera& cam, bool first, const std::vector<Renderer*>& renderers,
                      const SunState& sun);
    std::vector<Batch> Gather(const std::vector<const Renderer*>& list, bool instancing);
    void ShadowPass(const Camera& cam, const std::vector<Renderer*>& renderers, const SunState& sun);
    void SetFrameUniforms(GlProgram& p, const Camera& cam, const SunState& sun);
    void DrawBatch(GlProgram& p, const Batch& b);
    void DrawMaterialBatch(const Batch& b);
    void DrawSky(const Camera& cam, const SunState& sun);
    void DrawFx(Scene& scene, const Camera& cam);
    void DrawUi(const UiDrawList& list);
    void Blit();
};

GlRenderer& GlRenderer::Get() {
    auto& inst = Instance();
    if (!inst) inst.reset(new GlRenderer());
    return *inst;
}

void GlRenderer::Shutdown() {
    Instance().reset();
}

GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(Scene& scene, const UiDrawList& list, RenderStats& stats) {
    impl->Render(scene, list, stats);
}

GlRenderer::Impl::~Impl() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) glDeleteRenderbuffers(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    for (unsigned b : {instanceBuffer, fxBuffer, uiBuffer})
        if (b) glDeleteBuffers(1, &b);
    for (unsigned v : {fxVao, uiVao, emptyVao})
        if (v) glDeleteVertexArrays(1, &v);
}

bool GlRenderer::Impl::Init() {
    using namespace GlShaders;
    if (!mesh.Build("mesh", kMeshVertex, kMeshFragment) ||
        !depth.Build("shadow", kMeshVertex, kDepthFragment) || !sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !fx.Build("effects", kFxVertex, kFxFragment) || !ui.Build("interface", kUiVertex, kUiFragment)) {
        Log::Error("render: the shaders do not build on this driver; nothing will be drawn");
        return false;
    }
    glGenFramebuffers(1, &sceneFbo);
    glGenRenderbuffers(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &fxVao);
    glGenBuffers(1, &fxBuffer);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxBuffer);
    const GLsizei fxStride = sizeof(FxGeometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, fxStride, Offset(offsetof(FxGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, fxStride,
                          Offset(offsetof(FxGeometry::Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, fxStride, Offset(offsetof(FxGeometry::Vertex, uv)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiBuffer);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    const GLsizei uiStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, Offset(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Impl::ResizeSceneTarget(int w, int h) {
    if (w == sceneW && h == sceneH) return;
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render: the ", w, "x", h, " scene target is incomplete");
    sceneW = w;
    sceneH = h;
}

void GlRenderer::Impl::Render(Scene& scene, const UiDrawList& list, RenderStats& s) {
    if (failed) return;
    if (!ready) {
        ready = Init();
        failed = !ready;
        if (failed) return;
    }
    stats = &s;
    ++frame;
    ResizeSceneTarget(RenderOutput::SceneWidth(), RenderOutput::SceneHeight());

    std::vector<Camera*> cameras;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    SunState sun;
    for (Light* l : scene.FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        sun.light = l;
        sun.towardSun = -l->transform().forward();
        sun.color = l->color * l->intensity;
        break;
    }

    std::vector<Renderer*> renderers;
    for (Renderer* r : scene.FindObjectsOfType<Renderer>()) {
        if (!r->enabled()) continue;
        r->PrepareForDraw();
        r->SetVisible(false);
        renderers.push_back(r);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, sceneW, sceneH);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i)
        RenderCamera(scene, *cameras[i], i == 0, renderers, sun);

    Blit();
    DrawUi(list);
    if (frame % 120 == 0) {
        meshes.Evict(frame, 240);
        textures.Collect();
    }
    glBindVertexArray(0);
}

std::vector<Batch> GlRenderer::Impl::Gather(const std::vector<const Renderer*>& list, bool instancing) {
    std::map<std::tuple<const Material*, const Mesh*, bool>, std::vector<const Renderer*>> groups;
    std::vector<Batch> out;
    auto addSingle = [&](const Renderer* r) {
        Batch b{r->MeshToDraw(), r->sharedMaterial.get(), r, r->receiveShadows, instances.size(), 1};
        instances.push_back(r->BonePalette() ? Mat4::Identity() : r->transform().localToWorldMatrix());
        out.push_back(b);
    };
    for (const Renderer* r : list) {
        if (!instancing || r->BonePalette()) {
            addSingle(r);
            continue;
        }
        groups[{r->sharedMaterial.get(), r->MeshToDraw(), r->receiveShadows}].push_back(r);
    }
    for (auto& [key, members] : groups) {
        Batch b{std::get<1>(key), std::get<0>(key), nullptr,
                std::get<2>(key), instances.size(), members.size()};
        for (const Renderer* r : members)
            instances.push_back(r->transform().localToWorldMatrix());
        out.push_back(b);
    }
    return out;
}

void GlRenderer::Impl::DrawBatch(GlProgram& p, const Batch& b) {
    const GpuMeshCache::Entry* e = meshes.Bind(*b.mesh, frame);
    if (!e) return;
    GpuMeshCache::PointInstances(instanceBuffer, b.first * sizeof(Mat4));
    const std::vector<Mat4>* palette = b.single ? b.single->BonePalette() : nullptr;
    const bool skinned = palette && e->skinned && !palette->empty();
    p.Set("uSkinned", skinned ? 1 : 0);
    if (skinned)
        p.SetMatrices("uBones", palette->data(),
                      std::min(static_cast<int>(palette->size()), Renderer::kMaxBones));
    glDrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
}

void GlRenderer::Impl::ShadowPass(const Camera& cam, const std::vector<Renderer*>& renderers,
                                  const SunState& sun) {
    shadowsThisFrame = false;
    if (RenderSettings::shadows == ShadowQuality::Disable || !sun.light ||
        sun.light->shadows == LightShadows::None)
        return;
    if (!shadow.Prepare(RenderSettings::ShadowMapSize())) return;
    shadow.Fit(cam, -sun.towardSun, RenderSettings::shadowDistance);
    const Frustum lightView(shadow.lightViewProjection());
    std::vector<const Renderer*> casters;
    for (const Renderer* r : renderers) {
        const Material* m = r->sharedMaterial.get();
        if (!m || !r->castShadows || !m->castShadows || m->transparent || !r->MeshToDraw()) continue;
        if (!SeenBy(cam, r->sceneObject()) || !lightView.Intersects(r->WorldBounds())) continue;
        casters.push_back(r);
    }
    instances.clear();
    const std::vector<Batch> batches = Gather(casters, RenderSystem::Instancing());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);
    shadow.BeginDepthPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    depth.Use();
    depth.Set("uViewProj", shadow.lightViewProjection());
    depth.Set("uLightViewProj", shadow.lightViewProjection());
    depth.Set("uTime", Time::time);
    depth.Set("uOutline", 0.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth.Set("uWave", Vec4());
    for (const Batch& b : batches) {
        DrawBatch(depth, b);
        ++stats->shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    shadowsThisFrame = true;
}

void GlRenderer::Impl::SetFrameUniforms(GlProgram& p, const Camera& cam, const SunState& sun) {
    p.Set("uViewProj", cam.ViewProjection());
    p.Set("uCamPos", cam.transform().position());
    p.Set("uSunDir", sun.towardSun);
    p.Set("uSunColor", ToVec3(sun.color));
    p.Set("uAmbient", ToVec3(RenderSettings::ambientLight));
    p.Set("uTime", Time::time);
    p.Set("uFog", RenderSettings::fog ? 1 : 0);
    p.Set("uFogColor", ToVec3(RenderSettings::fogColor));
    p.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    p.Set("uShadowMap", 1);
    p.Set("uLightViewProj", shadow.lightViewProjection());
    p.Set("uShadowNormalBias", 0.0f);
    if (!shadowsThisFrame) return;
    const bool soft =
        RenderSettings::shadows == ShadowQuality::All && sun.light->shadows == LightShadows::Soft;
    shadow.BindTexture(1);
    p.Set("uSoftShadows", soft ? 1 : 0);
    p.Set("uShadowTexel", 1.0f / static_cast<float>(shadow.size()));
    p.Set("uShadowStrength", sun.light->shadowStrength);
    p.Set("uShadowDistance", RenderSettings::shadowDistance);
    p.Set("uShadowNormalBias", shadow.texelWorldSize() * 1.5f);
}

void GlRenderer::Impl::DrawMaterialBatch(const Batch& b) {
    const Material& m = *b.material;
    mesh.Set("uColor", m.color);
    mesh.Set("uLit", m.lit ? 1 : 0);
    mesh.Set("uVertexColors", m.vertexColors ? 1 : 0);
    const bool water = m.shading == Material::Shading::Water;
    mesh.Set("uWater", water ? 1 : 0);
    mesh.Set("uWave", water ? Vec4(m.waveHeight, std::max(m.waveLength, 0.01f), m.waveSpeed, 1.0f) : Vec4());
    mesh.Set("uShadows", shadowsThisFrame && m.receiveShadows && b.receiveShadows ? 1 : 0);
    mesh.Set("uOutlinePass", 0);
    mesh.Set("uOutline", 0.0f);
    DrawBatch(mesh, b);
    ++stats->drawCalls;
    stats->objectsDrawn += static_cast<int>(b.count);
    if (b.count > 1) ++stats->instancedBatches;
    if (!m.outline) return;
    // The highlight: the mesh again, pushed out from its centre, showing only its back faces.
    glCullFace(GL_FRONT);
    mesh.Set("uOutlinePass", 1);
    mesh.Set("uOutline", m.outlineWidth);
    mesh.Set("uOutlineCenter", b.mesh->GetBounds().center);
    mesh.Set("uColor", m.outlineColor);
    DrawBatch(mesh, b);
    ++stats->drawCalls;
    glCullFace(GL_BACK);
}

void GlRenderer::Impl::RenderCamera(Scene& scene, const Camera& cam, bool first,
                                    const std::vector<Renderer*>& renderers, const SunState& sun) {
    const Frustum view(cam.ViewProjection());
    std::vector<const Renderer*> opaque, transparent;
    for (Renderer* r : renderers) {
        if (!r->sharedMaterial || !r->MeshToDraw()) continue;
        if (!SeenBy(cam, r->sceneObject()) || !view.Intersects(r->WorldBounds())) {
            ++stats->objectsCulled;
            continue;
        }
        r->SetVisible(true);
        (r->sharedMaterial->transparent ? transparent : opaque).push_back(r);
    }
    ShadowPass(cam, renderers, sun);

    const Vec3 eye = cam.transform().position();
    std::sort(transparent.begin(), transparent.end(), [&](const Renderer* a, const Renderer* b) {
        return (a->WorldBounds().center - eye).SqrMagnitude() >
               (b->WorldBounds().center - eye).SqrMagnitude();
    });
    instances.clear();
    const std::vector<Batch> opaqueBatches = Gather(opaque, RenderSystem::Instancing());
    const std::vector<Batch> transparentBatches = Gather(transparent, false);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, sceneW, sceneH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(first || cam.clearFlags == CameraClearFlags::SolidColor
                ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                : GL_DEPTH_BUFFER_BIT);
    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, sun);

    mesh.Use();
    SetFrameUniforms(mesh, cam, sun);
    for (const Batch& b : opaqueBatches)
        DrawMaterialBatch(b);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Batch& b : transparentBatches)
        DrawMaterialBatch(b);
    DrawFx(scene, cam);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::DrawSky(const Camera& cam, const SunState& sun) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky.Use();
    sky.Set("uInvViewProj", cam.ViewProjection().Inverse());
    sky.Set("uCamPos", cam.transform().position());
    sky.Set("uSunDir", sun.towardSun);
    sky.Set("uSunColor", ToVec3(sun.color));
    sky.Set("uZenith", ToVec3(RenderSettings::skyZenithColor));
    sky.Set("uHorizon", ToVec3(RenderSettings::skyHorizonColor));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Impl::DrawFx(Scene& scene, const Camera& cam) {
    fxGeometry.Clear();
    const Quat rot = cam.transform().rotation();
    const Vec3 eye = cam.transform().position(), right = rot * Vec3::right(), up = rot * Vec3::up();
    for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!p->enabled() || !SeenBy(cam, p->sceneObject())) continue;
        fxGeometry.AddParticles(*p, right, up);
        stats->particles += p->particleCount();
    }
    for (LineRenderer* l : scene.FindObjectsOfType<LineRenderer>())
        if (l->enabled() && SeenBy(cam, l->sceneObject())) fxGeometry.AddLine(*l, eye);
    for (TrailRenderer* t : scene.FindObjectsOfType<TrailRenderer>())
        if (t->enabled() && SeenBy(cam, t->sceneObject()))
            fxGeometry.AddTrail(*t, t->transform().position(), Time::time, eye);
    const auto& verts = fxGeometry.Vertices();
    if (verts.empty()) return;
    glDisable(GL_CULL_FACE);
    fx.Use();
    fx.Set("uViewProj", cam.ViewProjection());
    fx.Set("uCamPos", eye);
    fx.Set("uFog", RenderSettings::fog ? 1 : 0);
    fx.Set("uFogColor", ToVec3(RenderSettings::fogColor));
    fx.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FxGeometry::Vertex)),
                 verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Impl::Blit() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, RenderOutput::framebuffer());
    const int ow = RenderOutput::width(), oh = RenderOutput::height();
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, ow, oh, GL_COLOR_BUFFER_BIT,
                      sceneW == ow && sceneH == oh ? GL_NEAREST : GL_LINEAR);
}

void GlRenderer::Impl::DrawUi(const UiDrawList& list) {
    const auto& quads = list.Quads();
    stats->uiQuads = static_cast<int>(quads.size());
    if (quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, RenderOutput::framebuffer());
    glViewport(0, 0, RenderOutput::width(), RenderOutput::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    ui.Set("uScreen", Vec2(static_cast<float>(std::max(Screen::width, 1)),
                           static_cast<float>(std::max(Screen::height, 1))));
    ui.Set("uTexture", 0);
    std::vector<float> verts;
    verts.reserve(quads.size() * 48);
    for (const UiQuad& q : quads) {
        const float x0 = q.rect.xMin(), x1 = q.rect.xMax(), y0 = q.rect.yMin(), y1 = q.rect.yMax();
        const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, vTop = q.uv.y, vBottom = q.uv.y + q.uv.height;
        const Color& c = q.color;
        const float corners[6][4] = {{x0, y0, u0, vBottom}, {x1, y0, u1, vBottom}, {x1, y1, u1, vTop},
                                     {x0, y0, u0, vBottom}, {x1, y1, u1, vTop},    {x0, y1, u0, vTop}};
        for (const auto& k : corners)
            verts.insert(verts.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STREAM_DRAW);
    // One draw per run of quads that share a texture, keeping the list's order.
    size_t start = 0;
    while (start < quads.size()) {
        size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == quads[start].texture)
            ++end;
        ui.Set("uAlphaOnly", textures.Bind(quads[start].texture) ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        start = end;
    }
    glDisable(GL_BLEND);
}
