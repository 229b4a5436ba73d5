#pragma once

#include <cstdint>
#include <string>

#include "game/core/GameLayers.h"
#include "scene/Layers.h"

class Vehicle;

// Where a vehicle comes into the world: sunk into the ground it is lifted onto it; put inside a
// building or any other fixed solid it cannot stay, since the solver would push it out through
// the thinnest face, often the street under it, and it would fall out of the world.
class VehicleFooting {
public:
    // The world's own layers: not what walks, lies about or drives in it (enemies stand on
    // kinematic colliders a vehicle may well be put into; they step aside).
    static constexpr uint32_t kWorldMask =
        Layers::DefaultRaycastMask &
        ~((1u << GameLayers::Player) | (1u << GameLayers::Enemy) | (1u << GameLayers::Item) |
          (1u << GameLayers::Vehicle) | (1u << GameLayers::Ragdoll));

    struct Verdict {
        // How far up the vehicle goes to stand on the ground (0 when it is clear of it).
        float lift = 0.0f;
        // The name of the fixed solid the vehicle's boxes are inside; empty when clear.
        std::string insideOf;
    };

    // Lifts the vehicle onto the ground it was put into and tells what fixed solid it is inside, if any.
    static Verdict Settle(Vehicle& vehicle);
    // The name of the fixed solid that reaches well into the vehicle's boxes where it stands now;
    // empty when it is clear.
    static std::string InsideOf(Vehicle& vehicle);
};
