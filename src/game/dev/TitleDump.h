#pragma once

#include <string>
#include <utility>
#include <vector>

class Scene;
class SceneObject;

// The title scene in a state dump: what a replay may tap there.
namespace TitleDump {
// Every shown button of the title scene by its object's name ("Start"), the banner left to the
// advertisements' own listing; nothing in any other scene.
std::vector<std::pair<std::string, const SceneObject*>> Controls(const Scene& scene);
}  // namespace TitleDump
