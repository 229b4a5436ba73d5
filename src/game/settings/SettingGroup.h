#pragma once

#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "game/core/SingletonComponent.h"
#include "game/core/World.h"
#include "game/settings/FirstRunSettingLevel.h"
#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

// Base of the setting components: one group's level in force, applied at once when the group
// initializes (for now the level a first run stores) and again on every ValueChanged.
template <class T>
class SettingGroup : public SingletonComponent<T> {
public:
    SettingGroupType settingGroupType = SettingGroupType::Resolution;
    SettingType currentSettingType = SettingType::Low;
    bool Initalized = false;
    bool first = true;

    // Stands in for the settings manager, which initializes every group when it is created.
    void Start() override { Initialize(); }

    void Initialize() {
        if (Initalized) return;
        first = true;
        currentSettingType = FirstRunSettingLevel(settingGroupType);
        Initalized = true;
        ValueChanged(LevelName(currentSettingType));
    }

    void ValueChanged(const std::string& value) {
        if (!Initalized) return;
        if (first)
            first = false;
        else if (World* world = this->scene().template FindSingle<World>(); world && world->button)
            world->button->Play();
        for (int level = 0; level < SettingTypeCount; ++level)
            if (value == LevelName(static_cast<SettingType>(level))) {
                currentSettingType = static_cast<SettingType>(level);
                Apply();
                return;
            }
    }

    virtual void Apply() {}

    static const char* LevelName(SettingType t) {
        static const char* names[] = {"Low", "Middle", "High", "Full"};
        const int i = static_cast<int>(t);
        return i >= 0 && i < SettingTypeCount ? names[i] : "";
    }
};
