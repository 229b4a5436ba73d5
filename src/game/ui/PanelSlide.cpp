/*
 * Slides a panel between its hidden place and the origin, as a routine the panels' managers await.
 */
#include "game/ui/PanelSlide.h"

Routine PanelSlide::Move(Ref<SceneObject> panel, Vec3 hidePos, bool show) {
    if (!panel) co_return;
    panel->SetActive(true);
    Vec3 target = show ? Vec3::zero() : hidePos;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        fraction = std::min(fraction + 2.0f * Time::deltaTime, 1.0f);
        if (!panel) co_return;
        Transform& t = panel->transform();
        // Each step starts from where the panel is now, so the slide eases out: at 60 frames a
        // second about an eighth of the way is left after 10 of some 30 frames.
        t.SetLocalPosition(Vec3::Lerp(t.localPosition(), target, fraction));
        co_await NextFrame();
    }
    if (!show && panel) panel->SetActive(false);
}
