/*
 * Keeps scene builders by name and owns at most one playing scene. LoadScene only records a name;
 * ApplyPendingLoad later passes it to LoadNow, which drops the old scene, then runs the builder
 * between BeginBuild and FinishLoading, so that components wake once the tree exists. Unload drops
 * both the scene and a waiting request.
 */
#include "scene/SceneManager.h"

#include "scene/Installed.h"
#include "scene/Log.h"
#include "scene/Scene.h"

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Installed<SceneManager>::OrLasting(); }

void SceneManager::Register(const std::string& name, Builder builder) {
    Current().builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) { return Current().builders.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Current().builders) out.push_back(name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) { Current().pending = name; }

bool SceneManager::HasPendingLoad() { return !Current().pending.empty(); }

bool SceneManager::LoadNow(const std::string& name) {
    SceneManager& self = Current();
    auto it = self.builders.find(name);
    if (it == self.builders.end()) {
        Log::Error("no scene named '", name, "'");
        return false;
    }
    // The old scene is destroyed before the new one is constructed, so the two don't overlap.
    self.active.reset();
    self.active = std::make_unique<Scene>(name);
    Scene& scene = *self.active;
    scene.BeginBuild();
    it->second(scene);
    scene.FinishLoading();
    return true;
}

bool SceneManager::ApplyPendingLoad() {
    SceneManager& self = Current();
    if (self.pending.empty()) return false;
    // Emptied before loading, so that a LoadScene made by the builder survives for the next call.
    std::string name = std::move(self.pending);
    self.pending.clear();
    return LoadNow(name);
}

Scene* SceneManager::Active() { return Current().active.get(); }

void SceneManager::Unload() {
    SceneManager& self = Current();
    self.pending.clear();
    self.active.reset();
}
