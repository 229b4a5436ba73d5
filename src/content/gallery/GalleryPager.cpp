#include "content/gallery/GalleryPager.h"

#include <algorithm>

#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "ui/Text.h"

void GalleryPager::Show(int index) {
    if (pages.empty()) return;
    const int n = pageCount();
    shown = ((index % n) + n) % n;
    since = Time::time;
    for (int i = 0; i < n; ++i) {
        const bool on = i == shown;
        if (SceneObject* w = pages[static_cast<size_t>(i)].world.get()) w->SetActive(on);
        if (SceneObject* o = pages[static_cast<size_t>(i)].overlay.get()) o->SetActive(on);
    }
    const GalleryPage& page = pages[static_cast<size_t>(shown)];
    if (title) title->text = page.title;
    if (footer)
        footer->text = "page " + std::to_string(shown + 1) + " of " + std::to_string(n) +
                       "      \xE2\x86\x90 \xE2\x86\x92 turn the pages";
    Look(Framing());
}

GalleryFraming GalleryPager::Framing() const {
    if (pages.empty() || !camera) return {};
    const GalleryPage& page = pages[static_cast<size_t>(shown)];
    return GalleryFraming::Fit(page.bounds, pitch, camera->fieldOfView, camera->aspect());
}

// Shadows and fog reach as far as the page is big, so a street prop and a tower both get crisp
// shadows and a floor that fades into the backdrop behind them.
void GalleryPager::Look(const GalleryFraming& framing) const {
    const GalleryPage& page = pages[static_cast<size_t>(shown)];
    const float size = std::max({page.bounds.extents.x, page.bounds.extents.y, page.bounds.extents.z}) * 2.0f;
    RenderSettings::shadowDistance = framing.distance + size;
    RenderSettings::fogStartDistance = framing.distance + size;
    RenderSettings::fogEndDistance = framing.distance * 4.0f + size * 2.0f;
}
