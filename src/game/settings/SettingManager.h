#pragma once

#include <map>

#include "game/core/SingletonComponent.h"
#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

class Image;

// Keeps the level of every settings group in the stored record's own map, initializes the groups
// so that the stored levels take effect at start, and slides the settings panel in and out.
class SettingManager : public SingletonComponent<SettingManager> {
public:
    // The record's map itself once initialized: a change here is a change of the record.
    std::map<SettingGroupType, SettingType>* Settings = nullptr;
    bool Initialized = false;
    Ref<Image> SettingPanel;
    Vec3 SettingPanelHidePos;
    RoutineHandle c_PanelMove;

    void Awake() override { Initialize(); }
    void Initialize();
    // A group the record lacks reads as Low and is added so.
    SettingType GetSetting(SettingGroupType sgt);
    // Lands in the record's map only; the next write of the record takes it along.
    void ChangedSetting(SettingGroupType sgt, SettingType st);
    void Show(bool ShowOrHide);
    Routine PanelMove(bool show);
    // True while the panel is active and not sliding out.
    bool shown() const { return isShown; }

private:
    bool isShown = false;
};
