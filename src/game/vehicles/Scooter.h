#pragma once

#include "game/vehicles/Vehicle.h"

// The scooter: light and quick, it leans into turns.
class Scooter : public Vehicle {
public:
    void Initialize() override;
    void Tick() override;
};
