/*
 * Turns one overall level into the same choice on five separate settings groups, which are found
 * in the scene by type and do the actual work.
 */
#include "content/GraphicsLevel.h"

#include "game/settings/CityLodLevel.h"
#include "game/settings/ResolutionSetting.h"
#include "game/settings/SeaSetting.h"
#include "game/settings/ShadowSetting.h"
#include "game/settings/SkyBoxSetting.h"
#include "scene/Engine.h"

namespace {
// Chosen as on the settings panel, without the panel's click: the record keeps the level.
template <class T>
void Choose(const Scene& scene, SettingType level) {
    // A group the scene does not have is skipped without a message.
    if (T* group = scene.FindSingle<T>()) group->Choose(level);
}
}  // namespace

// A level other than High counts as Low, here and in ApplyGraphicsLevel, so a third level would
// need a case in both.
const char* GraphicsLevelName(GraphicsLevel level) {
    return level == GraphicsLevel::High ? "High" : "Low";
}

void ApplyGraphicsLevel(const Scene& scene, GraphicsLevel level) {
    const bool high = level == GraphicsLevel::High;
    Choose<ResolutionSetting>(scene, high ? SettingType::High : SettingType::Low);
    Choose<CityLodLevel>(scene, high ? SettingType::High : SettingType::Low);
    Choose<SeaSetting>(scene, high ? SettingType::High : SettingType::Low);
    Choose<ShadowSetting>(scene, high ? SettingType::High : SettingType::Low);
    Choose<SkyBoxSetting>(scene, high ? SettingType::High : SettingType::Low);
}
