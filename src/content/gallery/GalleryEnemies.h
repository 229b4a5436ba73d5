#pragma once

#include <vector>

#include "content/gallery/GalleryEntry.h"

// A page per enemy kind that has a body: idle, walking, running, attacking, hit, as a rag doll and
// at each level of detail.
namespace GalleryEnemies {
std::vector<GalleryEntry> Entries();
}
