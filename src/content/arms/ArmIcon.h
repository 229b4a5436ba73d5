#pragma once

#include <memory>

#include "game/items/ItemType.h"

class Texture2D;

// The shop's picture of an arm kind: its model drawn side on (a melee arm across the diagonal),
// flat shaded, on a clear background, filling a square of `size` pixels. Null for a vehicle kind.
// Made once per kind and kept.
std::shared_ptr<Texture2D> ArmIcon(ItemType kind, int size = 128);
