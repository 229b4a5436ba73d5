#include "render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "render/CameraView.h"
#include "render/EffectsPass.h"
#include "render/FrameLight.h"
#include "render/GpuMeshCache.h"
#include "render/GpuTextureCache.h"
#include "render/InstanceBatches.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MaterialPass.h"
#include "render/RenderOutput.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "render/SceneTarget.h"
#include "render/ShadowPass.h"
#include "render/SkyPass.h"
#include "render/UiPass.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/Transform.h"

namespace {
// Made on the first frame drawn and freed by RenderOutput::Detach, which the GL context's owner
// calls while the context is current. Never by a static destructor: by then the context may be gone.
std::unique_ptr<GlRenderer>& Instance() {
    static auto* const instance = new std::unique_ptr<GlRenderer>();
    return *instance;
}

FrameLight FindSun(Scene& scene) {
    FrameLight sun;
    for (Light* l : scene.FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        sun.light = l;
        sun.towardSun = -l->transform().forward();
        sun.color = l->color * l->intensity;
        break;
    }
    return sun;
}

std::vector<Camera*> CamerasInOrder(Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void SetOpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}
}  // namespace

// Each frame: for every camera in depth order, the shadow map, the opaque materials, the sky where
// they left the view empty, and then the transparent ones and the effects, depth slice by depth slice; then the scale-up onto the
// output and the user interface over it.
struct GlRenderer::Impl {
    bool ready = false;
    bool failed = false;
    uint64_t frame = 0;

    SceneTarget target;
    ShadowPass shadows;
    SkyPass sky;
    MaterialPass materials;
    EffectsPass effects;
    UiPass ui;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    InstanceBatches batches;
    CameraView view;
    RenderStats* stats = nullptr;

    bool Init();
    void Render(Scene& scene, const UiDrawList& list, RenderStats& s);
    void RenderCamera(Scene& scene, const Camera& cam, bool first, const std::vector<Renderer*>& renderers,
                      const FrameLight& sun);
    void DrawOpaque(const SliceDraw& slice);
    void DrawBlended(const Camera& cam, const SliceDraw& slice);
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

bool GlRenderer::Impl::Init() {
    if (!materials.Init() || !shadows.Init() || !sky.Init() || !effects.Init() || !ui.Init()) {
        Log::Error("render: the shaders do not build on this driver; nothing will be drawn");
        return false;
    }
    target.Init();
    batches.Init();
    return true;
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
    target.Resize(RenderOutput::SceneWidth(), RenderOutput::SceneHeight());

    const std::vector<Camera*> cameras = CamerasInOrder(scene);
    const FrameLight sun = FindSun(scene);
    std::vector<Renderer*> renderers;
    for (Renderer* r : scene.FindObjectsOfType<Renderer>()) {
        if (!r->enabled()) continue;
        r->PrepareForDraw();
        r->SetVisible(false);
        renderers.push_back(r);
    }

    target.Bind();
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i)
        RenderCamera(scene, *cameras[i], i == 0, renderers, sun);

    target.BlitToOutput();
    ui.Draw(list, textures, s);
    if (frame % 120 == 0) {
        meshes.Evict(frame, 240);
        textures.Collect();
    }
    glBindVertexArray(0);
}

void GlRenderer::Impl::RenderCamera(Scene& scene, const Camera& cam, bool first,
                                    const std::vector<Renderer*>& renderers, const FrameLight& sun) {
    view.Collect(cam, renderers, *stats);
    shadows.Run(cam, renderers, sun, batches, meshes, frame, *stats);
    const std::vector<SliceDraw> slices = view.Slices(cam, batches);

    target.Bind();
    SetOpaqueState();
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(first || cam.clearFlags == CameraClearFlags::SolidColor
                ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                : GL_DEPTH_BUFFER_BIT);
    effects.Prepare(scene, cam, *stats);
    materials.Begin(cam, sun, shadows);
    // Slices hold their own shares of the depth buffer, the nearer the lower: opaque surfaces go
    // nearest slice first, so that the depth test spares shading what they hide; blended ones
    // farthest first, over everything opaque. The nearest slice's surfaces, which cover most of
    // the view, are handed over at once: a software rasterizer fills them on its own threads while
    // the farther slices are still being sent, instead of starting only when the view is finished.
    for (auto it = slices.rbegin(); it != slices.rend(); ++it) {
        DrawOpaque(*it);
        if (it == slices.rbegin() && slices.size() > 1) glFlush();
    }
    if (cam.clearFlags == CameraClearFlags::Skybox) sky.Draw(cam, sun);
    for (const SliceDraw& slice : slices)
        DrawBlended(cam, slice);
    glDepthRangef(0.0f, 1.0f);
}

void GlRenderer::Impl::DrawOpaque(const SliceDraw& slice) {
    glDepthRangef(slice.depthMin, slice.depthMax);
    materials.UseViewProjection(slice.viewProjection);
    // Underlays come last; where they meet what was drawn before them at the same depth, that stays.
    bool under = false;
    for (const Batch& b : slice.opaque) {
        if (b.material->underlay != under) {
            under = b.material->underlay;
            glDepthFunc(under ? GL_LESS : GL_LEQUAL);
        }
        materials.Draw(b, batches, meshes, frame, *stats);
    }
    glDepthFunc(GL_LEQUAL);
}

void GlRenderer::Impl::DrawBlended(const Camera& cam, const SliceDraw& slice) {
    glDepthRangef(slice.depthMin, slice.depthMax);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    materials.UseViewProjection(slice.viewProjection);
    for (const Batch& b : slice.transparent)
        materials.Draw(b, batches, meshes, frame, *stats);
    effects.Draw(cam, slice.viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
