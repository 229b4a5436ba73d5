#include "game/city/You.h"

void You::Start() {
    grid.clear();
    largest.clear();
    for (Grid* g : scene().FindObjectsOfType<Grid>(true)) {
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
    for (const Ref<Grid>& g : grid) {
        if (!g) continue;
        g->farBeyond = DistanceTo(*g) > ReleaseDistance(g->Level);
        g->SetLod(-1);
    }
    NearDetail(low);
    FarLevels(low);
    MiddleRing();
}

void You::NearDetail(bool low) {
    Grid* current = currentL1.get();
    if (!current || DistanceTo(*current) >= 100.0f) return;
    for (const Ref<Grid>& side : current->Sides) {
        if (!side || !side->Parent) continue;
        for (const Ref<Grid>& g1 : side->Parent->Children) {
            if (!g1) continue;
            g1->SetLod(low ? -1 : (DistanceTo(*g1) < 64.0f ? 0 : 1));
        }
    }
}

void You::FarLevels(bool low) {
    for (const Ref<Grid>& g4 : largest) {
        if (!g4) continue;
        float d4 = DistanceTo(*g4);
        if ((low && d4 > 640.0f) || d4 > 1280.0f) {
            g4->SetLod(4);
            continue;
        }
        for (const Ref<Grid>& g3 : g4->Children) {
            if (!g3) continue;
            float d3 = DistanceTo(*g3);
            if ((low && d3 > 256.0f) || d3 > 320.0f) g3->SetLod(3);
        }
    }
}

void You::MiddleRing() {
    for (const Ref<Grid>& ref : grid) {
        Grid* g2 = ref.get();
        if (!g2 || g2->Level != 2) continue;
        bool childShown = false;
        for (const Ref<Grid>& g1 : g2->Children)
            if (g1 && g1->lodLevel != -1) childShown = true;
        if (childShown) continue;
        Grid* g3 = g2->Parent.get();
        Grid* g4 = g3 ? g3->Parent.get() : nullptr;
        if (g3 && g3->lodLevel == -1 && g4 && g4->lodLevel == -1) g2->SetLod(2);
    }
}
