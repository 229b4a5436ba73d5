#pragma once

#include "scene/SceneSystem.h"
#include "ui/EventSystem.h"

class UiDrawList;

// The scene's interface: at the start of each frame it lays out the canvases and hands the
// queued pointer events to the event system; after the frame's logic it lays them out again
// and fills the renderer's interface draw list.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    // Before the physics and the game read input; the draw list is filled before rendering.
    int Order() const override { return -100; }
    void OnInput(Scene& scene) override;
    void OnLateFrame(Scene& scene) override;

    EventSystem& Events() { return events; }
    const UiDrawList& DrawList() const { return *drawList; }
    // Fills the draw list now (the frame loop does it in OnLateFrame).
    void Draw(Scene& scene);

private:
    EventSystem events;
    UiDrawList* drawList;
};
