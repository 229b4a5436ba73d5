#include "content/GraphicsLevel.h"

#include <algorithm>

#include "game/city/You.h"
#include "game/core/World.h"
#include "render/Camera.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/Screen.h"

namespace {
void ApplyResolution(float divisor) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float s = std::min((w / divisor) / h, 1.0f);
    // A window scales its 3D view itself; headless, the scale is set on the output directly.
    if (Screen::resolutionHandler)
        Screen::SetResolution(static_cast<int>(s * w), static_cast<int>(s * h));
    else
        RenderOutput::SetResolutionScale(s);
}
}  // namespace

const char* GraphicsLevelName(GraphicsLevel level) {
    return level == GraphicsLevel::High ? "High" : "Low";
}

void ApplyGraphicsLevel(const Scene& scene, GraphicsLevel level) {
    const bool high = level == GraphicsLevel::High;
    ApplyResolution(high ? 2.0f : 4.0f);
    if (You* you = You::Ins(scene)) you->LowPerformance = !high;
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
