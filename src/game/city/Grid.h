#pragma once

#include <functional>
#include <vector>

#include "game/city/Lod.h"
#include "scene/Engine.h"

class GridSwitcher;

// One cell of the four-level city grid. It owns the detailed objects shown up close and the
// simple stand-ins shown from afar, and switches between them when asked for a level of detail.
class Grid : public Component {
public:
    int lodLevel = -1;
    std::vector<Ref<Grid>> Sides;
    Vec3 size;
    int Level = 1;
    Ref<Grid> Parent;
    std::vector<Ref<Grid>> Children;
    Bounds bounds;
    std::vector<Ref<SceneObject>> gos;
    std::vector<Ref<Lod>> lods;
    // The visibility change under way (empty when none), run by the scene's GridSwitcher.
    RoutineHandle c;
    // Fills `gos` and `lods` the first time the cell is to be seen at `lodLevel`, so that a city of
    // thousands of cells starts without building what nobody looks at. Optional.
    std::function<void(Grid&, int lodLevel)> fillContent;
    // Set by the city's point of view: the cell lies far beyond the ring that shows it, so once it
    // is hidden what it built is given back, to be built again by fillContent when next needed.
    bool farBeyond = false;
    // Its place in You::grid, so that the cells an update touches keep that list's order.
    int order = -1;

    void SetLod(int lodLevel);
    void Initialize(const Vec3& pos, const Vec3& size, int level);
    // The end of the visibility change: shows what `lodLevel` asks for at that moment.
    void ApplyLod();
    bool HasContent() const { return !gos.empty() || !lods.empty(); }
    // The change under way would build the cell's content first (not yet built since it was made
    // or last given back).
    bool WillBuild() const { return lodLevel != -1 && fillContent && !filled; }
    // Destroys what fillContent built (every child but the smaller cells); nothing without fillContent.
    void Release();

private:
    void ShowDetail(bool detail, bool simple);

    GridSwitcher* switcher = nullptr;  // the scene's, found on the first change
    bool filled = false;
};
