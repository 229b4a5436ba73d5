#include "game/settings/ResolutionSetting.h"

#include <algorithm>

#include "game/core/Setting.h"
#include "render/RenderOutput.h"
#include "scene/Screen.h"

void ResolutionSetting::CaptureOrigin() {
    if (OriginWidth > 0 && OriginHeight > 0) return;
    OriginWidth = Setting::OriginWidth();
    OriginHeight = Setting::OriginHeight();
}

float ResolutionSetting::Scale(int width, int height, int divisor) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return std::min((w / static_cast<float>(divisor)) / h, 1.0f);
}

void ResolutionSetting::ScaledSize(int width, int height, int divisor, int& outWidth, int& outHeight) {
    const float s = Scale(width, height, divisor);
    outWidth = static_cast<int>(s * static_cast<float>(width));
    outHeight = static_cast<int>(s * static_cast<float>(height));
}

void ResolutionSetting::Apply() {
    CaptureOrigin();
    if (OriginWidth <= 0 || OriginHeight <= 0) return;
    const int divisor = 4 - static_cast<int>(currentSettingType);
    int w = 0, h = 0;
    ScaledSize(OriginWidth, OriginHeight, divisor, w, h);
    // A window renders its 3D view at the size asked and scales it up to fill itself; with no
    // window (headless, a benchmark) the renderer's output takes the same scale.
    if (Screen::resolutionHandler)
        Screen::SetResolution(w, h);
    else
        RenderOutput::SetResolutionScale(Scale(OriginWidth, OriginHeight, divisor));
}
