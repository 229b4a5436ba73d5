#pragma once

#include "game/vehicles/Vehicle.h"

// The aeroplane: takes off from a long street, banks, climbs and lands.
class AirPlane : public Vehicle {
public:
    void Initialize() override;
    void Tick() override;
};
