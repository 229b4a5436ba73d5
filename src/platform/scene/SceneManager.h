#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Scene;

// Scenes by name. Loading replaces the playing scene at the end of the frame; everything
// process-wide (services, registries, settings) lives on across the change.
//
// The static calls act on the installed manager: the program's Services owns it, so the playing
// scene is torn down when the Services say, before the services its components use.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    // The playing scene goes first, before the builders it was made by.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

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

private:
    static SceneManager& Current();

    std::map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::string pending;
};
