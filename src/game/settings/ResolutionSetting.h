#pragma once

#include "game/settings/SettingGroup.h"

// The 3D view's resolution: the screen's size as captured at start over a divisor of 4, 3, 2 or 1.
class ResolutionSetting : public SettingGroup<ResolutionSetting> {
public:
    int OriginWidth = 0;
    int OriginHeight = 0;

    ResolutionSetting() { settingGroupType = SettingGroupType::Resolution; }
    void SubAwake() override { CaptureOrigin(); }
    void Apply() override;

    // The size a divisor gives for a captured size: the height becomes width / divisor (never more
    // than the height itself) and the aspect ratio stays.
    static float Scale(int width, int height, int divisor);
    static void ScaledSize(int width, int height, int divisor, int& outWidth, int& outHeight);

private:
    // The settings manager may initialize this group before its own creation step has run.
    void CaptureOrigin();
};
