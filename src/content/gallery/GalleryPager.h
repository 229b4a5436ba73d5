#pragma once

#include <string>
#include <vector>

#include "content/gallery/GalleryFraming.h"
#include "math/Bounds.h"
#include "scene/Engine.h"

class Camera;
class Text;

// What one page of the gallery holds: the world entries under `world` (none on an interface
// page), their labels and the interface entries under `overlay` on the gallery's canvas.
struct GalleryPage {
    struct Shown {
        std::string label;
        Ref<SceneObject> object;
        Ref<Text> text;
    };

    std::string title;
    bool ui = false;
    Ref<SceneObject> world;
    Ref<SceneObject> overlay;
    Bounds bounds;
    std::vector<Shown> entries;
};

// Shows one page of the gallery at a time and says where the camera should stand for it.
class GalleryPager : public Component {
public:
    std::vector<GalleryPage> pages;
    Ref<Text> title;
    Ref<Text> footer;
    Ref<Camera> camera;
    float pitch = GalleryFraming::kPitch;

    // Pages count from 0 here; `index` wraps around either end.
    void Show(int index);
    void Flip(int by) { Show(shown + by); }
    int currentPage() const { return shown; }
    int pageCount() const { return static_cast<int>(pages.size()); }
    // The time the page now shown came up.
    float shownAt() const { return since; }
    GalleryFraming Framing() const;

private:
    void Look(const GalleryFraming& framing) const;

    int shown = 0;
    float since = 0.0f;
};
