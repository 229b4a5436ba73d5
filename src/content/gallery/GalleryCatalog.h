#pragma once

#include <vector>

#include "content/gallery/GalleryEntry.h"

// Everything the gallery shows, page by page in the order the pages first appear. A new template
// is one more line here.
const std::vector<GalleryEntry>& GalleryCatalog();
