#pragma once

#include <string>
#include <utility>
#include <vector>

class Scene;
class SceneObject;

// The settings in a state dump: each group's chosen level, whether the panel is open, and the
// panel's controls.
namespace SettingsDump {
// Sets `settings` (group name → level name, as the record holds them) and `panels.settings`
// ("open" while the panel is shown or sliding in, else "closed") on a JSON object; both null
// without a settings manager. Made for the dump's JSON type alone.
template <class Json>
void AddTo(const Scene& scene, Json& dump);

// SettingsOpen (the HUD's button, while the panel is closed), or SettingsClose and one
// ValueChanged:<group>:<level> for every toggle of the open panel: the names and the controls a
// replay taps, those on screen only.
std::vector<std::pair<std::string, const SceneObject*>> Controls(const Scene& scene);
}  // namespace SettingsDump
