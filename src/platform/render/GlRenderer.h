#pragma once

#include <memory>

class Scene;
class UiDrawList;
struct RenderStats;

// The OpenGL ES 3.0 forward renderer behind RenderSystem: one per GL context (the process has
// one), made on first use once RenderOutput has a target, torn down by RenderOutput::Detach.
class GlRenderer {
public:
    static GlRenderer& Get();
    static void Shutdown();
    ~GlRenderer();

    void Render(Scene& scene, const UiDrawList& ui, RenderStats& stats);

private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl;
};
