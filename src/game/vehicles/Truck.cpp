/*
 * Brakes an abandoned truck before the shared frame, which may destroy it.
 */
#include "game/vehicles/Truck.h"

void Truck::Initialize() {
    InitializeAs(ItemType::Truck, UIType::Car);
}

void Truck::Tick() {
    if (!Initialized) return;
    BrakeWhenLeft();
    Vehicle::Tick();
}
