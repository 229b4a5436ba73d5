#include "game/city/You.h"

#include <algorithm>

void You::Start() {
    grid.clear();
    largest.clear();
    awake.clear();
    for (Grid* g : scene().FindObjectsOfType<Grid>(true)) {
        // A cell may start showing or holding what the scene left in it; the others start dark
        // and empty, as the first update would leave them.
        g->order = static_cast<int>(grid.size());
        if (g->lodLevel != -1 || g->HasContent()) awake.push_back(grid.size());
        grid.emplace_back(g);
        if (g->Level == 4) largest.emplace_back(g);
    }
    lowPerformance = LowPerformance;
}

void You::Update() {
    if (grid.empty()) return;
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    Vec3 pos = transform().position();
    if (Vec3::Distance(pos, BeforePos) > 5.0f) {
        BeforePos = pos;
        UpdateGrids(lowPerformance);
    }
    if (LowPerformance != lowPerformance) {
        lowPerformance = LowPerformance;
        BeforePos = pos;
        UpdateGrids(lowPerformance);
    }
}

// Well beyond where each level is shown (detail within about two blocks, the near stand-ins up to
// where the level-3 ones take over), so that a cell at the edge is not rebuilt back and forth.
// The few large stand-ins are kept.
float You::ReleaseDistance(int level) {
    switch (level) {
        case 1:
            return 320.0f;
        case 2:
            return 640.0f;
        default:
            return 1e9f;
    }
}

// Cells never move: their bounds' centre is where they stand, and reading it spares a walk over
// thousands of transforms scattered through memory every few metres.
float You::DistanceTo(const Grid& g) const {
    return Vec3::Distance(g.bounds.center, here);
}

Grid* You::Nearest(const std::vector<Ref<Grid>>& cells) const {
    Grid* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<Grid>& ref : cells) {
        Grid* g = ref.get();
        if (!g) continue;
        float d = DistanceTo(*g);
        if (best && d >= bestDistance) continue;
        best = g;
        bestDistance = d;
    }
    return best;
}

void You::UpdateGrids(bool low) {
    here = transform().position();
    Grid* cell = Nearest(largest);
    while (cell && cell->Level > 1)
        cell = Nearest(cell->Children);
    currentL1 = Ref<Grid>(cell);
    for (size_t i : awake) {
        Grid* g = grid[i].get();
        if (!g) continue;
        g->farBeyond = DistanceTo(*g) > ReleaseDistance(g->Level);
        g->SetLod(-1);
    }
    raised.clear();
    NearDetail(low);
    FarLevels(low);
    MiddleRing();
    KeepAwake();
}

void You::Ask(Grid& g, int level) {
    g.SetLod(level);
    if (level != -1 && g.order >= 0) raised.push_back(static_cast<size_t>(g.order));
}

// What stays awake for the next update: the cells just raised, and those still holding content,
// which an update may hide or give back. The rest went dark just now with nothing in them.
void You::KeepAwake() {
    std::erase_if(awake, [](size_t i) {
        Grid* g = grid[i].get();
        return !g || (g->lodLevel == -1 && !g->HasContent());
    });
    for (size_t i : raised)
        if (Grid* g = grid[i].get()) g->farBeyond = DistanceTo(*g) > ReleaseDistance(g->Level);
    awake.insert(awake.end(), raised.begin(), raised.end());
    std::sort(awake.begin(), awake.end());
    awake.erase(std::unique(awake.begin(), awake.end()), awake.end());
}

void You::NearDetail(bool low) {
    Grid* current = currentL1.get();
    if (!current || DistanceTo(*current) >= 100.0f) return;
    for (const Ref<Grid>& side : current->Sides) {
        if (!side || !side->Parent) continue;
        for (const Ref<Grid>& g1 : side->Parent->Children) {
            if (!g1) continue;
            Ask(*g1, low ? -1 : (DistanceTo(*g1) < 64.0f ? 0 : 1));
        }
    }
}

void You::FarLevels(bool low) {
    for (const Ref<Grid>& g4 : largest) {
        if (!g4) continue;
        float d4 = DistanceTo(*g4);
        if ((low && d4 > 640.0f) || d4 > 1280.0f) {
            Ask(*g4, 4);
            continue;
        }
        for (const Ref<Grid>& g3 : g4->Children) {
            if (!g3) continue;
            float d3 = DistanceTo(*g3);
            if ((low && d3 > 256.0f) || d3 > 320.0f) Ask(*g3, 3);
        }
    }
}

// Walked down from the largest cells, which meets the level-2 cells in the order `grid` holds
// them, and asks about their children only under a dark parent and grandparent: a few dozen
// cells instead of every one in the city.
void You::MiddleRing() {
    for (const Ref<Grid>& r4 : largest) {
        Grid* g4 = r4.get();
        if (!g4 || g4->lodLevel != -1) continue;
        for (const Ref<Grid>& r3 : g4->Children) {
            Grid* g3 = r3.get();
            if (!g3 || g3->lodLevel != -1) continue;
            for (const Ref<Grid>& r2 : g3->Children) {
                Grid* g2 = r2.get();
                if (!g2 || g2->Level != 2) continue;
                bool childShown = false;
                for (const Ref<Grid>& g1 : g2->Children)
                    if (g1 && g1->lodLevel != -1) childShown = true;
                if (!childShown) Ask(*g2, 2);
            }
        }
    }
}
