/*
 * Sets the scooter up with the car's UI type and brakes it when left, before the shared vehicle
 * tick.
 */
#include "game/vehicles/Scooter.h"

void Scooter::Initialize() {
    InitializeAs(ItemType::Scooter, UIType::Car);
}

void Scooter::Tick() {
    if (!Initialized) return;
    BrakeWhenLeft();
    Vehicle::Tick();
}
