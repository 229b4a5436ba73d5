#pragma once

#include <vector>

#include "content/gallery/GalleryEntry.h"

// The settings panel as the player sees it, once in English and once in Japanese, each row at the
// level a first run chooses.
namespace GallerySettings {
std::vector<GalleryEntry> Entries();
}  // namespace GallerySettings
