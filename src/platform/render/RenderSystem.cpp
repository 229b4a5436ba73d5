/*
 * Hands the scene, UI list and zeroed counters to the renderer when an output is attached.
 */
#include "render/RenderSystem.h"

#include "render/GlRenderer.h"
#include "render/RenderOutput.h"

void RenderSystem::OnRender(Scene& scene) {
    if (!RenderOutput::Available()) return;
    stats = RenderStats{};
    GlRenderer::Get().Render(scene, ui, stats);
}
