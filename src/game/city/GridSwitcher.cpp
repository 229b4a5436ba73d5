#include "game/city/GridSwitcher.h"

#include "game/city/Grid.h"

namespace {
// What building a cell's content costs against a frame's allowance: a block or a near stand-in
// takes a millisecond or so, a far stand-in about half that. The first build of a frame always
// goes ahead.
constexpr int kFrameAllowance = 2;
int BuildCost(const Grid& g) {
    return g.Level <= 2 ? 2 : 1;
}
}  // namespace

uint64_t GridSwitcher::Schedule(Grid& grid, float delay) {
    uint64_t id = nextId++;
    entries.push_back({Ref<Grid>(grid), id, Time::frameCount, Time::time + delay});
    return id;
}

void GridSwitcher::OnLateFrame(Scene&) {
    size_t kept = 0;
    int spent = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        Grid* g = e.grid.get();
        if (!g || g->c.id != e.id) continue;  // gone, or replaced by a newer change
        bool due = Time::frameCount > e.frame && Time::time + 1e-5f >= e.until;
        if (due && g->WillBuild()) {
            const int cost = BuildCost(*g);
            if (spent > 0 && spent + cost > kFrameAllowance)
                due = false;
            else
                spent += cost;
        }
        if (!due) {
            if (kept != i) entries[kept] = std::move(e);
            ++kept;
            continue;
        }
        g->ApplyLod();
    }
    entries.resize(kept);
}
