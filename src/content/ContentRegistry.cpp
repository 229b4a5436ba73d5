/*
 * Ties scene names to the functions that build them, so a scene can be asked for by name.
 */
#include "content/ContentRegistry.h"

#include "content/DemoScene.h"
#include "content/MainScene.h"
#include "content/RooftopScene.h"
#include "content/TitleScene.h"
#include "content/gallery/GalleryScene.h"
#include "game/core/GameLayers.h"
#include "scene/Engine.h"

void RegisterContent() {
    RegisterGameLayers();
    // An empty scene to stand in until the title and the city exist.
    SceneManager::Register("Empty", [](Scene& scene) { scene.CreateObject("Origin"); });
    SceneManager::Register("Demo", BuildDemoScene);
    SceneManager::Register(MainScene::kName, MainScene::Build);
    SceneManager::Register(TitleScene::kName, TitleScene::Build);
    SceneManager::Register(GalleryScene::kName, GalleryScene::Build);
    SceneManager::Register(RooftopScene::kName, RooftopScene::Build);
}

// Call after RegisterContent: before it, the title is not found and the answer is "Empty", which
// is not registered yet either.
std::string DefaultSceneName() {
    return SceneManager::Has("Title") ? "Title" : "Empty";
}
