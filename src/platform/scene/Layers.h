#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The 32 named object layers and masks over them. Physics queries and cameras filter by these.
// The engine names only its built-in layers (Default, TransparentFX, Ignore Raycast, Water, UI);
// a game names its own with Define at start.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Gives an unused index a name; returns false if it is taken by another name or out of range.
    static bool Define(int layer, std::string_view name);
    // A mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Every layer but "Ignore Raycast": what a query sees when given no mask.
    static constexpr uint32_t DefaultRaycastMask = ~(1u << IgnoreRaycast);
};
