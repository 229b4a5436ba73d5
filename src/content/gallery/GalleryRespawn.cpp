/*
 * Spawns effect copies under its own transform on a schedule.
 */
#include "content/gallery/GalleryRespawn.h"

void GalleryRespawn::Update() {
    elapsed += Time::deltaTime;
    // By default copies fall due at 0.8, 1.8 and 2.8 seconds.
    if (!effect || elapsed < firstAfter + period * static_cast<float>(count)) return;
    scene().Instantiate(effect, transform().position(), transform().rotation(), &transform());
    ++count;
}
