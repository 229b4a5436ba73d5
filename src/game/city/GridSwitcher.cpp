#include "game/city/GridSwitcher.h"

#include "game/city/Grid.h"

namespace {
constexpr int kCostlyLevel = 2;
}  // namespace

uint64_t GridSwitcher::Schedule(Grid& grid, float delay) {
    uint64_t id = nextId++;
    entries.push_back({Ref<Grid>(grid), id, Time::frameCount, Time::time + delay});
    return id;
}

void GridSwitcher::OnLateFrame(Scene&) {
    size_t kept = 0;
    bool built = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        Grid* g = e.grid.get();
        if (!g || g->c.id != e.id) continue;  // gone, or replaced by a newer change
        bool due = Time::frameCount > e.frame && Time::time + 1e-5f >= e.until;
        // Blocks and their near stand-ins are the costly builds (a millisecond or so each); the far
        // stand-ins are a few boxes and go at once.
        if (due && g->WillBuild() && g->Level <= kCostlyLevel) {
            if (built) due = false;
            built = true;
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
