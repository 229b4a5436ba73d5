#pragma once

#include <vector>

#include "game/items/ItemType.h"

class SceneObject;
class Transform;
struct VehicleShape;

// A vehicle kind's visible parts under `root`: a "Frame" holding the body, a "Wheel" per wheel spot, the
// tank's turret "TankHead" with its muzzle "Launcher", the aeroplane's "Propeller", and with `rider` Dizor
// seated ("RidingDizor", on the turret for the tank).
struct VehicleModel {
    Transform* frame = nullptr;
    std::vector<SceneObject*> wheels;
    SceneObject* turret = nullptr;
    Transform* muzzle = nullptr;
    Transform* propeller = nullptr;
    SceneObject* rider = nullptr;

    static VehicleModel Build(const VehicleShape& shape, SceneObject& root, bool rider);
    // Nothing for an arm kind.
    static VehicleModel Build(ItemType kind, SceneObject& root, bool rider);
};
