/*
 * Finds the scene's root canvases and, for each one, caches the elements to lay out and the
 * graphics to draw. Layout and Graphics both go through RootCanvases, which drops entries for
 * canvases that are gone or no longer roots, and then Fresh, which collects a canvas again when
 * its tree version has moved. Version counters decide which of that work can be skipped.
 */
#include "ui/UiTree.h"

#include <algorithm>

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace {
// Every graphic from the canvas down, and the first rectangle of every object below the canvas
// (the canvas places itself; its elements follow their anchors).
void Collect(const SceneObject& o, bool isCanvas, std::vector<RectTransform*>& elements,
             std::vector<Graphic*>& graphics) {
    bool placed = isCanvas;
    for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics.push_back(g);
        // Goes on instead of stopping, as a graphic may come after the rectangle.
        if (placed) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
            elements.push_back(rt);
            placed = true;
        }
    }
    for (const auto& child : o.Children())
        Collect(*child, false, elements, graphics);
}

// Looks from the parent up, so that the canvas is not taken for its own ancestor.
bool IsRoot(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return !p || !p->sceneObject().GetComponentInParent<Canvas>();
}
}  // namespace

std::vector<Canvas*> UiTree::RootCanvases() {
    if (!rootsKnown || rootsVersion != scene->StructureVersion()) {
        roots.clear();
        for (Canvas* c : scene->FindObjectsOfType<Canvas>(true))
            if (IsRoot(*c)) roots.emplace_back(c);
        std::erase_if(trees, [this](const CanvasTree& t) {
            return !t.canvas || std::find(roots.begin(), roots.end(), t.canvas) == roots.end();
        });
        rootsVersion = scene->StructureVersion();
        rootsKnown = true;
    }
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : roots)
        if (c) out.push_back(c.get());
    // Sorted on each call, outside the cached part, so a changed sortingOrder takes effect without
    // a structure change.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// The returned reference points into trees, so it holds only until the next call that adds or
// drops an entry.
UiTree::CanvasTree& UiTree::Fresh(Canvas& canvas, bool& rebuilt) {
    auto it = std::find_if(trees.begin(), trees.end(), [&](const CanvasTree& t) { return t.canvas == &canvas; });
    if (it == trees.end()) {
        trees.push_back({});
        it = trees.end() - 1;
        it->canvas = Ref<Canvas>(canvas);
    }
    CanvasTree& t = *it;
    const uint64_t version = canvas.sceneObject().TreeVersion();
    rebuilt = !t.built || t.version != version;
    if (!rebuilt) return t;
    t.elements.clear();
    t.graphics.clear();
    Collect(canvas.sceneObject(), true, t.elements, t.graphics);
    t.version = version;
    t.built = true;
    return t;
}

std::vector<UiTree::Item> UiTree::Graphics() {
    std::vector<Item> out;
    for (Canvas* c : RootCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        bool rebuilt = false;
        const CanvasTree& t = Fresh(*c, rebuilt);
        const float scale = c->scaleFactor();
        // Checked on each call, so switching a graphic on or off needs no new collection.
        for (Graphic* g : t.graphics)
            if (g->enabled() && g->sceneObject().activeInHierarchy()) out.push_back({g, scale});
    }
    return out;
}

void UiTree::Layout() {
    for (Canvas* c : RootCanvases()) {
        bool rebuilt = false;
        CanvasTree& t = Fresh(*c, rebuilt);
        const Vec2 size = c->size();
        const float scale = c->scaleFactor();
        const bool placed = rebuilt || !(size == t.size) || scale != t.scale || Screen::width != t.screenWidth ||
                            Screen::height != t.screenHeight;
        if (placed) {
            c->Refresh();
            t.size = size;
            t.scale = scale;
            t.screenWidth = Screen::width;
            t.screenHeight = Screen::height;
        } else if (t.shapeChangesSeen == RectTransform::ShapeChanges()) {
            // The counter is shared by the canvases: if it stands still, no rectangle here changed
            // either; if it moves, each canvas gets a pass.
            continue;
        }
        LayOut(t);
    }
}

void UiTree::LayOut(CanvasTree& t) {
    ++passes;
    // Read before the loop, so a change counted while the elements update still differs next time
    // and brings another pass.
    t.shapeChangesSeen = RectTransform::ShapeChanges();
    for (RectTransform* rt : t.elements) rt->UpdateLayout();
}
