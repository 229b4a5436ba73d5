#pragma once

#include <vector>

#include "game/items/ItemType.h"
#include "math/Vec3.h"
#include "scene/Component.h"

// Lays one arm of every kind on open ground around the start, so a new player finds one within
// the first seconds. The city's colliders come in around Dizor over the first frames, so each arm
// waits for ground under its spot; a spot over a building or a wall moves on to the next one.
// The last laid lie nearest and outlive a low item cap, which removes the oldest first.
class ArmScatter : public Component {
public:
    // Nearest first; the farthest ring is about 35 units out.
    float firstRadius = 6.0f;
    float radiusStep = 3.2f;
    // Give up on what is still unplaced after this many frames (a scene with no ground at all).
    int patience = 180;

    void Update() override;

    // Kinds still waiting for a spot, in the order they are laid (the last laid survive a low cap).
    const std::vector<ItemType>& Waiting() const { return waiting; }

private:
    enum class Spot { Open, NoGround, Blocked };
    // Open ground at `slot` (or a little around it): where to lay an arm and which way it points.
    Spot FindSpot(int slot, Vec3& at, float& yaw);
    std::vector<ItemType> waiting{ItemType::GolfClub, ItemType::Katana,       ItemType::Taser,
                                  ItemType::Revolver, ItemType::ShotGun,      ItemType::FlameThrower,
                                  ItemType::Sniper,   ItemType::AssaultRifle, ItemType::RocketLauncher,
                                  ItemType::Handgun};
    int frames = 0;
};
