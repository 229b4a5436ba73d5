/*
 * Pushes the fog distances out with camera height, working from remembered base values so the
 * offsets don't pile up frame after frame.
 */
#include "content/vehicles/FlightHaze.h"

#include <algorithm>

#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"

void FlightHaze::LateUpdate() {
    const LerpCamera* rig = LerpCamera::Ins(scene());
    if (!rig || !rig->thisCamera) return;
    // Values other than those last written here came from elsewhere and become the new base.
    if (RenderSettings::fogStartDistance != wroteStart || RenderSettings::fogEndDistance != wroteEnd) {
        baseStart = RenderSettings::fogStartDistance;
        baseEnd = RenderSettings::fogEndDistance;
    }
    // At height 110 this is 100: start moves out by 50, end by 600.
    const float above = std::max(0.0f, rig->thisCamera->transform().position().y - kFromHeight);
    RenderSettings::fogStartDistance = baseStart + kStartPerHeight * above;
    RenderSettings::fogEndDistance = baseEnd + kEndPerHeight * above;
    wroteStart = RenderSettings::fogStartDistance;
    wroteEnd = RenderSettings::fogEndDistance;
}
