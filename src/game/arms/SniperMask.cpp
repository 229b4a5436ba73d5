/*
 * Fades alpha toward shown or hidden; a new fade first stops the current one, so two never pull on
 * the images at once.
 */
#include "game/arms/SniperMask.h"

#include "ui/Image.h"

void SniperMask::SetShow(bool show) {
    StopRoutine(current);
    current = StartRoutine(Fade(show, true));
}

void SniperMask::SetShowOnlyD(bool show) {
    StopRoutine(current);
    current = StartRoutine(Fade(show, false));
}

Routine SniperMask::Fade(bool show, bool both) {
    float target = show ? 1.0f : 0.0f;
    float lambda = 0.0f;
    for (;;) {
        lambda += 2.0f * Time::deltaTime;
        // Snapping to exactly 1 lands alpha on the target and lets the equality test below end the
        // loop.
        if (lambda > 0.98f) lambda = 1.0f;
        for (Image* img : {both ? A.get() : nullptr, D.get()}) {
            if (!img) continue;
            img->color.a = img->color.a + (target - img->color.a) * lambda;
        }
        co_await NextFrame();
        if (lambda == 1.0f) co_return;
    }
}
