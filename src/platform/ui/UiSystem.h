#pragma once

#include "scene/SceneSystem.h"
#include "ui/EventSystem.h"
#include "ui/UiTree.h"

class UiDrawList;

// The scene's interface: at the start of each frame it hands the queued pointer events to the
// event system; after the frame's logic it fills the renderer's interface draw list. Both first
// bring the layout up to date, which costs nothing when nothing changed since the last time.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    // Before the physics and the game read input; the draw list is filled before rendering.
    int Order() const override { return -100; }
    void OnInput(Scene& scene) override;
    void OnLateFrame(Scene& scene) override;
    // Lays the interface out and sets its texts once while loading, so that the glyphs, shapes and
    // fonts are made then and not in the first frame; the labels that come with the first things
    // find the plain characters at those sizes made too.
    void OnLoaded(Scene& scene) override;

    EventSystem& Events() { return events; }
    UiTree& Tree() { return tree; }
    const UiDrawList& DrawList() const { return *drawList; }
    // Fills the draw list now (the frame loop does it in OnLateFrame).
    void Draw(Scene& scene);

private:
    UiTree tree;
    EventSystem events;
    UiDrawList* drawList;
};
