#pragma once

#include <utility>
#include <vector>

#include "game/settings/SettingGroupType.h"
#include "game/settings/SettingType.h"

class Scene;
class SceneObject;
class Toggle;

// The settings panel on the panel canvas: a titled card below the screen with one row per group
// (its name on the left, its levels as a segmented toggle on the right) and a close button, the
// settings manager beside it, and the five graphics groups. The groups of the enemies and items
// already in the scene get their rows too.
class SettingsPanel {
public:
    static void Build(SceneObject& panelCanvas);

    // One group's row: its toggles and the level each selects.
    struct Rows {
        SettingGroupType group;
        std::vector<std::pair<SettingType, Toggle*>> toggles;
    };
    // The card alone, centred in `parent`, its toggles bound to nothing (the gallery shows it so);
    // the rows are handed back when asked for.
    static SceneObject& Card(SceneObject& parent, std::vector<Rows>* rows = nullptr);
    // What the HUD's settings button and the panel's close button do: the panel slides in or out
    // over the dimmed game.
    static void Open(const Scene& scene);
    static void Close(const Scene& scene);
};
