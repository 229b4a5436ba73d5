#include "content/vehicles/VehicleTuning.h"

#include "game/items/ItemDefine.h"
#include "physics/AeroplaneController.h"
#include "physics/WheeledVehicleController.h"

namespace VehicleTuning {
float PowerAtLevelOne(ItemType kind) {
    static ItemDefine catalogue;
    return catalogue.GetItemConsiderLevel(kind, 1).VehiclePower;
}

void Wheels(WheeledVehicleController& car, ItemType kind) {
    car.tractionControl = true;
    car.halfCeilingAt = 2.0f * PowerAtLevelOne(kind);
    switch (kind) {
        case ItemType::Scooter:
            // Nimble and quick off the mark.
            car.speedCeiling = 36.0f;
            car.maxSteerAngle = 34.0f;
            car.suspensionRestLength = 0.2f;
            car.suspensionStiffness = 45.0f;
            car.frictionSlip = 2.4f;
            car.twinHalfWidth = 0.22f;
            car.brakeForcePerMass = 9.0f;
            break;
        case ItemType::Truck:
            // Heavy: slow to pull away, wide turns, soft springs that never lift a wheel.
            car.speedCeiling = 33.0f;
            car.maxSteerAngle = 30.0f;
            car.suspensionRestLength = 0.3f;
            car.suspensionStiffness = 32.0f;
            car.frictionSlip = 1.8f;
            car.rollInfluence = 0.02f;
            car.brakeForcePerMass = 7.0f;
            break;
        case ItemType::Tank:
            // Slow and sure: long travel takes kerbs, a tight lock turns it on the spot's width.
            car.speedCeiling = 27.0f;
            car.maxSteerAngle = 38.0f;
            car.suspensionRestLength = 0.4f;
            car.suspensionStiffness = 40.0f;
            car.frictionSlip = 3.0f;
            car.rollInfluence = 0.02f;
            car.brakeForcePerMass = 10.0f;
            break;
        default:
            break;
    }
}

void Wings(AeroplaneController& plane) {
    plane.thrustCeiling = 18.0f;
    plane.halfCeilingAt = 0.1f * PowerAtLevelOne(ItemType::AirPlane);
    plane.liftOffSpeed = 18.0f;
    // No more lift than weight: flying fast it holds its height with the stick let go, and climbs
    // only as far as the nose is pulled up, instead of looping on its own.
    plane.maxLiftInG = 1.0f;
    plane.groundProbe = 0.4f;
}
}  // namespace VehicleTuning
