/*
 * Gives each of the game's layer numbers its name in the engine's layer table.
 */
#include "game/core/GameLayers.h"

#include "scene/Layers.h"
#include "scene/Log.h"

void RegisterGameLayers() {
    constexpr struct {
        int layer;
        const char* name;
    } kLayers[] = {{GameLayers::Wall, "Wall"},       {GameLayers::Player, "Player"},
                   {GameLayers::Enemy, "Enemy"},     {GameLayers::Item, "Item"},
                   {GameLayers::Vehicle, "Vehicle"}, {GameLayers::Ragdoll, "Ragdoll"},
                   {GameLayers::Ground, "Ground"}};
    // A refused name is logged and the loop goes on, so one clash does not keep the later layers
    // from being named.
    for (const auto& l : kLayers)
        if (!Layers::Define(l.layer, l.name))
            Log::Error("layer ", l.layer, " is taken; cannot name it ", l.name);
}
