#pragma once

#include "game/vehicles/Vehicle.h"

// The truck: heavy and strong, slow to turn.
class Truck : public Vehicle {
public:
    void Initialize() override;
    void Tick() override;
};
