#include "scene/SceneManager.h"

#include <map>

#include "scene/Log.h"
#include "scene/Scene.h"

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
std::unique_ptr<Scene>& ActiveScene() {
    static std::unique_ptr<Scene> s;
    return s;
}
std::string pending;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::Has(const std::string& name) { return Builders().count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Builders()) out.push_back(name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) { pending = name; }

bool SceneManager::HasPendingLoad() { return !pending.empty(); }

bool SceneManager::LoadNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("no scene named '", name, "'");
        return false;
    }
    ActiveScene().reset();
    ActiveScene() = std::make_unique<Scene>(name);
    Scene& scene = *ActiveScene();
    scene.BeginBuild();
    it->second(scene);
    scene.FinishLoading();
    return true;
}

bool SceneManager::ApplyPendingLoad() {
    if (pending.empty()) return false;
    std::string name = std::move(pending);
    pending.clear();
    return LoadNow(name);
}

Scene* SceneManager::Active() { return ActiveScene().get(); }

void SceneManager::Unload() {
    pending.clear();
    ActiveScene().reset();
}
