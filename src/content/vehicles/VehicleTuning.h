#pragma once

#include "game/items/ItemType.h"

class AeroplaneController;
class WheeledVehicleController;

// How each vehicle kind handles. The level doubles a vehicle's power every step, so each kind's
// speed rises toward a ceiling the streets can take: a third of it at level 1, two thirds at
// level 3, nearly all of it at level 10 (the aeroplane's thrust: half at level 1). The drive never
// spins the tyres, so the strongest vehicle still steers.
namespace VehicleTuning {
// The vehicle power of the kind at level 1.
float PowerAtLevelOne(ItemType kind);
void Wheels(WheeledVehicleController& car, ItemType kind);
void Wings(AeroplaneController& plane);
}  // namespace VehicleTuning
