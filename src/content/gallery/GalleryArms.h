#pragma once

#include <vector>

#include "content/gallery/GalleryEntry.h"

// A page of the ten arms alone, one of Dizor aiming or holding each, and one of their effects
// (flash, flame, lightning, rocket with its trail, explosion, tracer).
namespace GalleryArms {
std::vector<GalleryEntry> Entries();
}
