#pragma once

#include <vector>

#include "content/gallery/GalleryEntry.h"

// A page of the four vehicles with Dizor seated on each, one of them empty as they stand in the
// city, and their shop icons.
namespace GalleryVehicles {
std::vector<GalleryEntry> Entries();
}
