#include "ui/UiTree.h"

#include <algorithm>

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace {
void CollectGraphics(const SceneObject& o, float scale, std::vector<UiTree::Item>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled()) out.push_back({g, scale});
    }
    for (const auto& child : o.Children())
        CollectGraphics(*child, scale, out);
}

void LayoutTree(SceneObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) rt->UpdateLayout();
    for (const auto& child : o.Children())
        LayoutTree(*child);
}

bool IsRoot(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return !p || !p->sceneObject().GetComponentInParent<Canvas>();
}
}  // namespace

std::vector<Canvas*> UiTree::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true))
        if (IsRoot(*c)) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiTree::Item> UiTree::Graphics(const Scene& scene) {
    std::vector<Item> out;
    for (Canvas* c : RootCanvases(scene))
        if (c->isActiveAndEnabled()) CollectGraphics(c->sceneObject(), c->scaleFactor(), out);
    return out;
}

void UiTree::Layout(const Scene& scene) {
    for (Canvas* c : RootCanvases(scene)) {
        c->Refresh();
        for (const auto& child : c->sceneObject().Children())
            LayoutTree(*child);
    }
}
