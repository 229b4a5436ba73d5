/*
 * Switches a cell in two steps: SetLod records the level and schedules the change, and ApplyLod,
 * run later by the switcher, acts on whatever lodLevel holds by then. Content is built there on
 * first need, and Release destroys it so that it can be built again.
 */
#include "game/city/Grid.h"

#include "game/city/GridSwitcher.h"

void Grid::SetLod(int level) {
    lodLevel = level;
    float delay = lodLevel == -1 ? 0.2f : 0.2f * Random::value();
    if (!switcher) switcher = &scene().GetSystem<GridSwitcher>();
    // The stored id marks the newest change; the switcher drops entries whose id differs, so
    // asking for -1 and then 2 runs only the second.
    c = RoutineHandle{switcher->Schedule(*this, delay)};
}

void Grid::Initialize(const Vec3& pos, const Vec3& size_, int level) {
    transform().SetPosition(pos);
    size = size_;
    Level = level;
    Children.clear();
    gos.clear();
    lods.clear();
    bounds = Bounds(pos, size_);
}

void Grid::ApplyLod() {
    c = {};
    if (WillBuild()) {
        fillContent(*this, lodLevel);
        filled = true;
    }
    if ((lodLevel == 0 || lodLevel == 1) && !lods.empty()) {
        ShowDetail(true, false);
    } else if (lodLevel >= 2 && lodLevel <= 4 && !gos.empty()) {
        ShowDetail(false, true);
    } else if (lodLevel == -1) {
        ShowDetail(false, false);
        if (farBeyond) Release();
    }
}

void Grid::Release() {
    if (!fillContent || !HasContent()) return;
    for (const auto& child : sceneObject().Children())
        if (!child->GetComponent<Grid>()) Destroy(*child);
    gos.clear();
    lods.clear();
    filled = false;
}

void Grid::ShowDetail(bool detail, bool simple) {
    for (const Ref<Lod>& lod : lods) {
        if (!lod) continue;
        lod->sceneObject().SetActive(detail);
        if (detail) lod->ChooseNow();
    }
    for (const Ref<SceneObject>& go : gos)
        if (go) go->SetActive(simple);
}
