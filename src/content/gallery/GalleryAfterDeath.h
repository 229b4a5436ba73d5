#pragma once

#include <string>

#include "content/gallery/GalleryEntry.h"
#include "math/Color.h"

// The looks that follow a death: the panels' buttons, the reset's cover, the house advertisements'
// cards, the rewarded button and the banner, each as it stands on screen.
namespace GalleryAfterDeath {
// A button of the death, developer or advertisement panels, with its caption.
GalleryEntry::Build Button(std::string english, Vec2 size, Color face, Color ink, int fontSize);
// The reset's cover at full opacity with its hint.
GalleryEntry::Build Cover();
// The advertisement card: an arm of the shop and its name, or the rewarded countdown.
GalleryEntry::Build AdCard(bool rewarded);
}  // namespace GalleryAfterDeath
