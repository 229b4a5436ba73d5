#pragma once

class Scene;

// "Gallery": every template and built object of the game on a plain, brightly lit stage, a label
// under each, one page at a time (GalleryCatalog.h lists them).
class GalleryScene {
public:
    static constexpr const char* kName = "Gallery";
    static void Build(Scene& scene);
    // The page the next gallery opens on, counting from 1; out of range, the nearest page.
    static void SetStartPage(int page);
    static int startPage();
};
