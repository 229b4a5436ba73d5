/*
 * Culls the scene's renderers for one camera and turns the survivors into batches per depth slice.
 * Collect runs first and fills the opaque and transparent lists, sorted for drawing; Slices then
 * reads those lists and can't be called usefully before it. Each renderer keeps its depth span
 * along the view axis, which Within compares with a slice's range.
 */
#include "render/CameraView.h"

#include <algorithm>

#include "render/Camera.h"
#include "render/DepthSlices.h"
#include "render/FrameLight.h"
#include "render/Frustum.h"
#include "render/Material.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "scene/Transform.h"

void CameraView::Collect(const Camera& cam, const std::vector<Renderer*>& renderers, RenderStats& stats) {
    opaque.clear();
    transparent.clear();
    const Frustum frustum(cam.ViewProjection());
    const Vec3 eye = cam.transform().position(), forward = cam.transform().forward();
    for (Renderer* r : renderers) {
        // Renderers with no material or mesh are skipped without counting as culled.
        if (!r->sharedMaterial || !r->MeshToDraw()) continue;
        const Bounds bounds = r->WorldBounds();
        if (!SeenBy(cam, r->sceneObject()) || !frustum.Intersects(bounds)) {
            ++stats.objectsCulled;
            continue;
        }
        // Visibility is only ever raised here. GlRenderer clears it once before the first camera,
        // so a renderer seen by one camera stays visible when a later one culls it.
        r->SetVisible(true);
        InView v{r, 0.0f, 0.0f, (bounds.center - eye).SqrMagnitude()};
        DepthSlices::DepthSpan(bounds, eye, forward, v.nearest, v.farthest);
        (r->sharedMaterial->transparent ? transparent : opaque).push_back(v);
    }
    stats.objectsDrawn += static_cast<int>(opaque.size() + transparent.size());
    // Opaque nearest first, so that the depth test spares shading what nearer surfaces hide (the
    // software rasterizer pays for every pixel it shades); blended ones farthest first.
    std::sort(opaque.begin(), opaque.end(), [](const InView& a, const InView& b) {
        const bool au = a.renderer->sharedMaterial->underlay, bu = b.renderer->sharedMaterial->underlay;
        // When just one of the two is an underlay, the answer is true exactly when it is b, which
        // puts underlays after all other opaque renderers whatever their depth.
        return au != bu ? bu : a.nearest < b.nearest;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const InView& a, const InView& b) { return a.sqrDistance > b.sqrDistance; });
}

std::vector<SliceDraw> CameraView::Slices(const Camera& cam, InstanceBatches& batches) const {
    const std::vector<DepthSlice> split = DepthSlices::Split(cam.nearClipPlane, cam.farClipPlane);
    const Mat4 view = cam.worldToCameraMatrix();
    std::vector<SliceDraw> slices;
    slices.reserve(split.size());
    // The batches of all slices share one InstanceBatches, so it is cleared once before the loop
    // and uploaded once after the last Gather.
    batches.Clear();
    for (const DepthSlice& slice : split) {
        SliceDraw& d = slices.emplace_back();
        d.depthMin = slice.depthMin;
        d.depthMax = slice.depthMax;
        d.viewProjection =
            split.size() == 1 ? cam.ViewProjection() : cam.ProjectionBetween(slice.nearZ, slice.farZ) * view;
        d.opaque = batches.Gather(Within(opaque, slice.nearZ, slice.farZ), RenderSystem::Instancing());
        d.transparent = batches.Gather(Within(transparent, slice.nearZ, slice.farZ), false);
    }
    batches.Upload();
    return slices;
}

std::vector<const Renderer*> CameraView::Within(const std::vector<InView>& list, float nearZ, float farZ) {
    std::vector<const Renderer*> out;
    out.reserve(list.size());
    // Keeps the sorted order of the list. With slices of 0.3 to 34.6 and 34.3 to 4000, a span of
    // 30 to 40 passes for both.
    for (const InView& v : list)
        if (v.farthest >= nearZ && v.nearest <= farZ) out.push_back(v.renderer);
    return out;
}
