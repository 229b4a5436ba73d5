#pragma once

#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "game/core/SingletonComponent.h"
#include "game/core/World.h"
#include "game/settings/FirstRunSettingLevel.h"
#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingManager.h"
#include "game/settings/SettingToggle.h"
#include "game/settings/SettingType.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

// Base of the setting components: one group's level in force, applied when the group initializes
// and again on every ValueChanged, and the row of toggles that chooses it.
template <class T>
class SettingGroup : public SingletonComponent<T> {
public:
    SettingGroupType settingGroupType = SettingGroupType::Resolution;
    SettingType currentSettingType = SettingType::Low;
    std::vector<SettingToggle> SettingToggles;
    bool Initalized = false;
    bool first = true;

    // The settings manager initializes every group when it is created. A scene without one (a
    // test's, the gallery's) still gets the first run's levels, and never touches the store.
    void Start() override { Initialize(); }

    void Initialize() {
        if (Initalized) return;
        first = true;
        SettingManager* manager = this->scene().template FindSingle<SettingManager>();
        currentSettingType =
            manager ? manager->GetSetting(settingGroupType) : FirstRunSettingLevel(settingGroupType);
        ShowLevel();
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
                if (SettingManager* manager = this->scene().template FindSingle<SettingManager>())
                    manager->ChangedSetting(settingGroupType, currentSettingType);
                // A level chosen by code (a replay, a benchmark) shows on the row too.
                ShowLevel();
                return;
            }
    }

    // A level chosen by code (a scripted run, a benchmark) as the panel chooses it, without the
    // panel's click; the record keeps it.
    void Choose(SettingType level) {
        Initialize();
        first = true;
        ValueChanged(LevelName(level));
    }

    virtual void Apply() {}

    static const char* LevelName(SettingType t) {
        static const char* names[] = {"Low", "Middle", "High", "Full"};
        const int i = static_cast<int>(t);
        return i >= 0 && i < SettingTypeCount ? names[i] : "";
    }

private:
    // Exactly the toggle of the level in force is on; with a level the row does not offer, none.
    // Nothing is told: a row's notices reach ValueChanged only after the group has initialized.
    void ShowLevel() {
        for (const SettingToggle& t : SettingToggles)
            if (t.toggle && t.toggle->group()) t.toggle->group()->SetAllTogglesOff(false);
        for (const SettingToggle& t : SettingToggles)
            if (t.toggle) t.toggle->SetIsOnWithoutNotify(t.settingType == currentSettingType);
    }
};
