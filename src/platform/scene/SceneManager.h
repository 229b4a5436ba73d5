#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;

// Scenes by name. Loading replaces the playing scene at the end of the frame; everything
// process-wide (static services, registries, settings) lives on across the change.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    // Asks for `name` to replace the playing scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Replaces the playing scene now; false (and a log line) if no scene has that name.
    static bool LoadNow(const std::string& name);
    // Applies a load asked for during the frame. The frame loop calls it at the end of each frame.
    static bool ApplyPendingLoad();
    static bool HasPendingLoad();
    static Scene* Active();
    static void Unload();
};
