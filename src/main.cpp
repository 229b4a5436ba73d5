#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DeviceSetup.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/Services.h"
#include "app/WindowedRunner.h"
#include "content/ContentRegistry.h"
#include "content/gallery/GalleryScene.h"
#include "game/ads/MyAdsConfig.h"
#include "game/dev/StateDump.h"
#include "navigation/NavMeshDebugDrawer.h"
#include "scene/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "dizor: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Help().c_str(), stdout);
        return 0;
    }
    // Everything process-wide; leaving main tears it down, the scene first.
    Services services;
    Random::InitState(options->seedGiven ? options->seed : 20261222u);
    SetUpDevice(*options);
    NavMeshDebugDrawer::SetShown(options->showNavMesh);
    MyAdsConfig::SetBaseUrl(options->promoUrl);
    RegisterContent();
    if (options->cameraGiven) PlaceMainCamera(options->camera);
    std::string sceneName = options->scene.empty() ? DefaultSceneName() : options->scene;
    if (options->gallery) {
        GalleryScene::SetStartPage(options->galleryPage);
        sceneName = GalleryScene::kName;
    }
    if (!SceneManager::LoadNow(sceneName)) return 1;
    if (!options->replay.empty() && !ReplayPlayer::Start(options->replay)) return 1;
    if (!options->record.empty() && !ReplayRecorder::Start(options->record)) return 1;
    int code = options->headless ? HeadlessRunner::Run(*options) : WindowedRunner::Run(*options);
    if (!options->dumpState.empty() && SceneManager::Active() &&
        !StateDump::Write(*SceneManager::Active(), options->dumpState))
        code = code == 0 ? 1 : code;
    return code;
}
