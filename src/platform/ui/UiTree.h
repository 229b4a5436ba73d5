#pragma once

#include <vector>

class Canvas;
class Graphic;
class Scene;

// The interface in drawing order: root canvases by sorting order (equal orders in the order
// they were made), each drawn depth first — a parent before its children, earlier siblings
// before later ones. Hit testing reads the same order backwards.
class UiTree {
public:
    struct Item {
        Graphic* graphic = nullptr;
        float canvasScale = 1.0f;
    };

    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    // Only graphics that are active, enabled and on an active canvas.
    static std::vector<Item> Graphics(const Scene& scene);
    // Places every root canvas on the screen and keeps every element at its anchors.
    static void Layout(const Scene& scene);
};
