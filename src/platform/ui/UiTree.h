#pragma once

#include <cstdint>
#include <vector>

#include "math/Vec2.h"
#include "scene/Ref.h"

class Canvas;
class Graphic;
class RectTransform;
class Scene;

// The interface in drawing order: root canvases by sorting order (equal orders in the order
// they were made), each drawn depth first — a parent before its children, earlier siblings
// before later ones. Hit testing reads the same order backwards. Each canvas's elements and
// graphics are looked up once and kept until its tree changes shape, and the layout runs only
// when the screen, a canvas's scale or an element's rectangle changed.
class UiTree {
public:
    struct Item {
        Graphic* graphic = nullptr;
        float canvasScale = 1.0f;
    };

    explicit UiTree(const Scene& scene) : scene(&scene) {}

    std::vector<Canvas*> RootCanvases();
    // Only graphics that are active, enabled and on an active canvas.
    std::vector<Item> Graphics();
    // Places every root canvas on the screen and keeps every element at its anchors.
    void Layout();
    // How many layout passes over a canvas's elements have run (each pass visits one canvas).
    uint64_t LayoutPasses() const { return passes; }

private:
    // What one root canvas holds, valid while its object's tree version is unchanged.
    struct CanvasTree {
        Ref<Canvas> canvas;
        uint64_t version = 0;
        bool built = false;
        std::vector<RectTransform*> elements;
        std::vector<Graphic*> graphics;
        Vec2 size;
        float scale = 0.0f;
        int screenWidth = -1, screenHeight = -1;
        uint64_t shapeChangesSeen = 0;
    };

    CanvasTree& Fresh(Canvas& canvas, bool& rebuilt);
    void LayOut(CanvasTree& tree);

    const Scene* scene;
    uint64_t rootsVersion = 0;
    bool rootsKnown = false;
    std::vector<Ref<Canvas>> roots;
    std::vector<CanvasTree> trees;
    uint64_t passes = 0;
};
