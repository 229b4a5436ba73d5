/*
 * Runs the program from command line to exit code. Bad arguments end it with 2 and a help request
 * with 0, both before any service exists. Otherwise the device and content are set up, a runner
 * calls back to load the scene, and the outputs are checked once it returns.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DeviceSetup.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/Services.h"
#include "app/WindowedRunner.h"
#include "content/ContentOptions.h"
#include "content/ContentRegistry.h"
#include "game/bot/BotDriver.h"
#include "game/dev/SoakReport.h"
#include "game/dev/StateDump.h"
#include "navigation/NavMeshDebugDrawer.h"
#include "scene/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine commandLine;
    RegisterGameOptions(commandLine);
    std::string error;
    auto options = commandLine.Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "dizor: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(commandLine.Help().c_str(), stdout);
        return 0;
    }
    // Everything process-wide; leaving main tears it down, the scene first.
    Services services;
    // Seeded before the scene is made, so its random draws repeat for the same seed; without one,
    // a fixed number serves.
    Random::InitState(options->seedGiven ? options->seed : 20261222u);
    SetUpDevice(*options);
    NavMeshDebugDrawer::SetShown(options->showNavMesh);
    RegisterContent();
    const std::string sceneName = options->scene.empty() ? DefaultSceneName() : options->scene;
    std::shared_ptr<ReplayRecorder> recorder;
    // Once the window (or the headless screen) has its size: the scene reads it while it is made.
    const auto start = [&] {
        if (!SceneManager::LoadNow(sceneName)) return false;
        // The bot, the report and the replay start after the scene has loaded; a false return
        // tells the runner that the start failed.
        if (const auto seed = BotDriver::Requested()) BotDriver::Start(*seed);
        SoakReport::StartIfRequested();
        if (!options->replay.empty() && !ReplayPlayer::Start(options->replay)) return false;
        // With no recording asked for this succeeds and the recorder stays null; a recorder that
        // cannot start fails the whole start.
        return options->record.empty() || (recorder = ReplayRecorder::Start(options->record));
    };
    int code = options->headless ? HeadlessRunner::Run(*options, start) : WindowedRunner::Run(*options, start);
    // Every output the run was asked for must have reached its file.
    const bool recorded = !recorder || recorder->ok();
    // No dump asked for, or no active scene to write, counts as done.
    const bool dumped = options->dumpState.empty() || !SceneManager::Active() ||
                        StateDump::Write(*SceneManager::Active(), options->dumpState);
    // A missing output turns success into 1, but a failure code from the runner is kept.
    if (code == 0 && !(recorded && dumped)) code = 1;
    SoakReport::Finish(code);
    return code;
}
