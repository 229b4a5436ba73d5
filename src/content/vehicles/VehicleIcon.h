#pragma once

#include <memory>

#include "game/items/ItemType.h"

class Texture2D;

// The shop's picture of a vehicle kind: its whole model (wheels, turret, propeller) seen from the
// front quarter and a little above, flat shaded, on a clear background, filling a square of `size`
// pixels. Null for an arm kind. Made once per kind and kept.
std::shared_ptr<Texture2D> VehicleIcon(ItemType kind, int size = 128);
