#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class Scene;

// How many objects each registry of a playing scene holds right now: the game's own registries and
// the engine's, read in one place so that the state dump and the soak report tell the same figures.
// A registry that only grows over a long run is a leak.
struct LiveCounts {
    enum Kind : size_t {
        Things,
        Enemies,
        Items,
        Corpses,
        Shells,
        Rockets,
        Routines,
        Bodies,
        Agents,
        Objects,
        Components,
        Cells,
        KindCount
    };
    // The names the dump and the report give them, in the order above.
    static constexpr std::array<std::string_view, KindCount> kNames = {
        "things",   "enemies", "items",  "corpses", "shells",     "rockets",
        "routines", "bodies",  "agents", "objects", "components", "cells"};

    std::array<size_t, KindCount> count{};

    static LiveCounts Of(const Scene& scene);
    // visit(name, count) for each registry in the order above.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (size_t k = 0; k < KindCount; ++k)
            visit(kNames[k], count[k]);
    }
};
