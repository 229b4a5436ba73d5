/*
 * Passes the arrow keys to the pager, then swings the camera by the time since its page was shown.
 */
#include "content/gallery/GalleryViewer.h"

#include <cmath>

#include "app/Input.h"
#include "content/gallery/GalleryPager.h"

float GalleryViewer::Sway(float seconds) const {
    const float t = seconds - hold;
    if (t <= 0.0f || swayPeriod <= 0.0f) return 0.0f;
    // With the defaults the yaw first peaks at 35 degrees 12 seconds in: 3 of hold, then a quarter
    // of 36.
    return swayDegrees * std::sin(t * 2.0f * Mathf::PI / swayPeriod);
}

void GalleryViewer::Update() {
    if (!pager) return;
    if (Input::GetKeyDown(Key::Right)) pager->Flip(1);
    if (Input::GetKeyDown(Key::Left)) pager->Flip(-1);
    const GalleryFraming framing = pager->Framing();
    const float yaw = Sway(Time::time - pager->shownAt());
    transform().SetPositionAndRotation(framing.Eye(yaw), framing.Rotation(yaw));
}
