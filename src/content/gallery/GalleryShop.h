#pragma once

#include "content/gallery/GalleryEntry.h"
#include "game/ui/DeviceLanguage.h"

// The shop as a gallery entry: the real panel with cards at a spread of levels and a coin count,
// so that all three card colours and every button state show at once, in `language`. Its buttons turn pages
// only: nothing is bought and the player's stored progress is never read or written.
namespace GalleryShop {
GalleryEntry::Build Shop(DeviceLanguage language);
}  // namespace GalleryShop
