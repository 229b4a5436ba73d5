/*
 * Reports the settings in two forms: AddTo writes the recorded levels and the panel's state into
 * the dump, and Controls lists what can be tapped now. Both ask Open whether the panel counts as
 * open, and both name groups through GroupName, so a group reads the same in the record and in a
 * control's name.
 */
#include "game/dev/SettingsDump.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/settings/SettingManager.h"
#include "game/settings/ShownSettingGroups.h"
#include "scene/Engine.h"
#include "ui/Image.h"

using Json = nlohmann::ordered_json;

namespace {
// Indexed by the value of SettingGroupType, so the order must follow that enum.
const char* const kGroupNames[] = {"Resolution", "CityLodLevel", "EnemyLodLevel", "Sea", "Shadow",
                                   "Sky",        "EnemyAmount",  "ItemAmount",    "Rag"};

std::string GroupName(SettingGroupType g) {
    const int i = static_cast<int>(g);
    return i >= 0 && i < SettingGroupTypeCount ? kGroupNames[i] : std::to_string(i);
}

// A level the game does not know (a record from elsewhere) shows as its number.
Json LevelName(SettingType t) {
    const char* name = SettingGroup<ResolutionSetting>::LevelName(t);
    return *name ? Json(name) : Json(static_cast<int>(t));
}

bool Open(const SettingManager& manager) {
    return manager.shown() && manager.SettingPanel && manager.SettingPanel->sceneObject().activeInHierarchy();
}

using ControlList = std::vector<std::pair<std::string, const SceneObject*>>;

// Null and hidden objects are dropped here, which lets callers pass the result of a search
// unchecked.
void AddControl(ControlList& list, std::string name, const SceneObject* obj) {
    if (obj && obj->activeInHierarchy()) list.emplace_back(std::move(name), obj);
}

// T is one settings group class. It supplies the level names, so a control is called
// "ValueChanged:Shadow:" followed by the level. A group absent from the scene adds nothing.
template <class T>
void AddToggles(const Scene& scene, ControlList& list) {
    const T* group = scene.FindSingle<T>();
    if (!group) return;
    for (const SettingToggle& t : group->SettingToggles)
        if (t.toggle)
            AddControl(
                list,
                "ValueChanged:" + GroupName(group->settingGroupType) + ":" + T::LevelName(t.settingType),
                &t.toggle->sceneObject());
}
}  // namespace

template <class J>
void SettingsDump::AddTo(const Scene& scene, J& dump) {
    const SettingManager* manager = scene.FindSingle<SettingManager>();
    // Stays null without a manager or a record, which a reader can tell from the empty object of a
    // record with no entries.
    Json settings = nullptr;
    if (manager && manager->Settings) {
        settings = Json::object();
        for (const auto& [group, level] : *manager->Settings)
            settings[GroupName(group)] = LevelName(level);
    }
    dump["settings"] = std::move(settings);
    dump["panels"]["settings"] = manager ? Json(Open(*manager) ? "open" : "closed") : Json(nullptr);
}
// The template's body is in this source file alone, so this instantiation is what other sources
// link against. Another JSON type would need its own line here.
template void SettingsDump::AddTo<Json>(const Scene& scene, Json& dump);

// A closed panel yields at most the opening button and returns early, so no toggle is listed while
// the panel is shut.
ControlList SettingsDump::Controls(const Scene& scene) {
    ControlList list;
    const SettingManager* manager = scene.FindSingle<SettingManager>();
    if (!manager) return list;
    if (!Open(*manager)) {
        AddControl(list, "SettingsOpen", scene.Find("SettingsOpen"));
        return list;
    }
    AddControl(list, "SettingsClose", scene.Find("SettingsClose"));
    ForEachShownSettingGroup([&scene, &list]<class T>() { AddToggles<T>(scene, list); });
    return list;
}
