/*
 * Takes over the chosen level, except Full, which keeps the former quality.
 */
#include "game/settings/RagSetting.h"

void RagSetting::Apply() {
    if (currentSettingType != SettingType::Full) RagSettingQuality = currentSettingType;
}
