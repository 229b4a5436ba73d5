#pragma once

// The graphics settings a drawn benchmark runs at, every group at one level, set through the engine
// the way the game's settings set them: the resolution (the 3D view at the screen's height over a
// divisor), the city detail, the sea, the shadows and the sky.
#include <algorithm>

#include "game/city/You.h"
#include "game/core/World.h"
#include "render/Camera.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/Screen.h"

namespace bench {
enum class DrawnLevel { Low, High };

inline const char* Name(DrawnLevel level) {
    return level == DrawnLevel::High ? "High" : "Low";
}

inline void ApplyResolution(float divisor) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float s = std::min((w / divisor) / h, 1.0f);
    // A window scales its 3D view itself; headless, the scale is set on the output directly.
    if (Screen::resolutionHandler)
        Screen::SetResolution(static_cast<int>(s * w), static_cast<int>(s * h));
    else
        RenderOutput::SetResolutionScale(s);
}

// Call once the scene is loaded, before it settles.
inline void ApplyDrawnLevel(const Scene& scene, DrawnLevel level) {
    const bool high = level == DrawnLevel::High;
    ApplyResolution(high ? 2.0f : 4.0f);
    You::Ins(scene)->LowPerformance = !high;
    if (World* world = World::Ins(scene)) {
        world->WaterPro->SetActive(high);
        world->WaterBasic->SetActive(!high);
    }
    RenderSettings::shadows = high ? ShadowQuality::All : ShadowQuality::Disable;
    RenderSettings::shadowDistance = 100.0f;
    RenderSettings::shadowResolution = high ? ShadowResolution::VeryHigh : ShadowResolution::Low;
    if (Camera* camera = Camera::main(scene))
        camera->clearFlags = high ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor;
}
}  // namespace bench
