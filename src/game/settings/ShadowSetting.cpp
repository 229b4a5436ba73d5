/*
 * Turns the shadow level into the renderer's global shadow settings. Middle and High set all three
 * values, so either fully replaces the other, while Low only switches shadows off and leaves
 * distance and resolution as they were.
 */
#include "game/settings/ShadowSetting.h"

#include "render/RenderSettings.h"

void ShadowSetting::Apply() {
    switch (currentSettingType) {
        case SettingType::Low:
            RenderSettings::shadows = ShadowQuality::Disable;
            break;
        case SettingType::Middle:
            RenderSettings::shadows = ShadowQuality::All;
            RenderSettings::shadowDistance = 50.0f;
            RenderSettings::shadowResolution = ShadowResolution::Low;
            break;
        case SettingType::High:
            RenderSettings::shadows = ShadowQuality::All;
            RenderSettings::shadowDistance = 100.0f;
            RenderSettings::shadowResolution = ShadowResolution::VeryHigh;
            break;
        // Full has no values of its own here; whatever was in force stays.
        case SettingType::Full:
            break;
    }
}
