#include "game/vehicles/AirPlane.h"

#include "physics/AeroplaneController.h"

void AirPlane::Initialize() {
    if (Initialized) return;
    airController = Ref<AeroplaneController>(GetComponent<AeroplaneController>());
    InitializeAs(ItemType::AirPlane, UIType::AirPlane);
}

void AirPlane::Tick() {
    if (!Initialized) return;
    // Left gliding, it idles the engine and opens the air brakes until it has all but stopped.
    if (!Driven() && Speed() > kRestSpeed && airController)
        airController->Move(0.0f, 0.0f, 0.0f, -1.0f, true);
    Vehicle::Tick();
}
