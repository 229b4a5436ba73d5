#pragma once

#include <cstdint>

#include "render/UiDrawList.h"
#include "scene/SceneSystem.h"

// What the last drawn frame did, for tests, benchmarks and the developer overlay.
struct RenderStats {
    int drawCalls = 0;  // main view, sky and effects excluded
    int shadowDrawCalls = 0;
    int shadowMapsRedrawn = 0;  // the kept map of still casters drawn again this frame
    int instancedBatches = 0;  // draws of more than one object
    int objectsDrawn = 0;
    int objectsCulled = 0;  // outside the view or on a layer the camera does not see
    int particles = 0;
    int uiQuads = 0;
    // Sent to the driver by the main view and the shadow map: triangles, and vertices as stored
    // (each instance counted, vertices shared by triangles once).
    int64_t triangles = 0;
    int64_t vertices = 0;
};

// The scene's renderer: after the frame's logic it draws every camera's view, then the user
// interface on top. The UI toolkit fills UiList() (Clear, then Add in drawing order) from any seam
// that runs before this system's OnRender, e.g. its own OnRender with a lower Order().
class RenderSystem : public SceneSystem {
public:
    static constexpr int kOrder = 1000;

    explicit RenderSystem(Scene&) {}
    int Order() const override { return kOrder; }
    void OnRender(Scene& scene) override;

    UiDrawList& UiList() { return ui; }
    const RenderStats& LastStats() const { return stats; }

    // Instancing on by default; off, every object is its own draw (to measure what it saves).
    static void SetInstancing(bool on) { instancing = on; }
    static bool Instancing() { return instancing; }

private:
    UiDrawList ui;
    RenderStats stats;
    static inline bool instancing = true;
};
