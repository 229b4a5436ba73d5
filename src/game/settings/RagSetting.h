#pragma once

#include "game/settings/SettingGroup.h"

// How long a dead enemy's rag doll moves freely before it freezes.
class RagSetting : public SettingGroup<RagSetting> {
public:
    SettingType RagSettingQuality = SettingType::Middle;

    RagSetting() { settingGroupType = SettingGroupType::Rag; }
    void Apply() override;
};
