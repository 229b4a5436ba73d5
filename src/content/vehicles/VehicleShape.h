#pragma once

#include <memory>
#include <vector>

#include "game/items/ItemType.h"
#include "math/Vec3.h"

class Mesh;

// What one vehicle kind's look supplies, as plain data, so the template, the gallery and the icons
// build every kind the same way.
//
// Space: the vehicle's object, its origin on the ground under the middle of the vehicle at rest,
// the nose toward +z, up +y, in units (Dizor is 1.8 tall).
struct VehicleShape {
    struct Box {
        Vec3 center;
        Vec3 size;
    };
    struct WheelSpot {
        Vec3 at;  // the wheel's centre at rest
        bool steered = false;
        bool driven = true;
    };

    ItemType kind = ItemType::Scooter;
    // Everything that does not move on its own.
    std::shared_ptr<Mesh> body;
    // One wheel, its axle along x, centred on its origin; the same for every spot.
    std::shared_ptr<Mesh> wheel;
    float wheelRadius = 0.4f;
    std::vector<WheelSpot> wheels;

    // The solid boxes on the rigid body, and the larger box that feels enemies for ramming.
    std::vector<Box> colliders;
    Box trigger;
    float mass = 100.0f;
    // Low, so the heavy ones keep their wheels on the street in turns.
    Vec3 centerOfMass;

    // Dizor seated, one plain mesh whose origin goes at `seat` (on the turret for the tank).
    std::shared_ptr<Mesh> rider;
    Vec3 seat;
    // The point the camera rig chases while Dizor drives.
    Vec3 cameraPoint;
    // Where an arm tapped during the ride is put: beside the vehicle, clear of its boxes.
    Vec3 letGo;
    Vec3 labelPoint;
    std::vector<Vec3> probes;

    // The tank: the turret turns about the vertical through `turretPivot`; its mesh and the muzzle
    // are in the turret's own space.
    std::shared_ptr<Mesh> turret;
    Vec3 turretPivot;
    Vec3 muzzle;

    // The aeroplane: the propeller spins about z at `propellerAt`.
    std::shared_ptr<Mesh> propeller;
    Vec3 propellerAt;
};

inline constexpr int VehicleKindCount = 4;
inline constexpr ItemType VehicleKinds[VehicleKindCount] = {ItemType::Scooter, ItemType::Truck,
                                                            ItemType::Tank, ItemType::AirPlane};

// Null for an arm kind or a value outside the catalogue.
const VehicleShape* VehicleShapeOf(ItemType kind);
