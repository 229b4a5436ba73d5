/*
 * Runs a scene for a set number of equal time steps and turns the outcome into an exit code. The
 * screen size is set first, then the drawing context is made if a screenshot is wanted, then the
 * caller's start runs, and only then do frames step.
 */
#include "app/HeadlessRunner.h"

#include <memory>
#include <string>

#include "render/HeadlessGlContext.h"
#include "render/RenderSystem.h"
#include "render/Screenshot.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/Screen.h"

int HeadlessRunner::Run(const Options& options, const std::function<bool()>& start) {
    Screen::width = options.width;
    Screen::height = options.height;
    // Only a screenshot needs drawing, and only of the last frame.
    std::unique_ptr<HeadlessGlContext> gl;
    if (!options.screenshot.empty()) {
        std::string error;
        gl = HeadlessGlContext::Create(options.width, options.height, error);
        if (!gl) Log::Error(error, "; running headless without drawing");
    }
    if (start && !start()) return 1;
    FrameLoop loop;
    loop.SetMaxDeltaTime(1.0f);
    // A negative count means 600 frames, which is 10 seconds of game time at the default step of
    // 1/60. Zero steps none.
    int frames = options.frames < 0 ? 600 : options.frames;
    for (int i = 0; i < frames; ++i) {
        const bool last = i == frames - 1;
        if (last && gl && SceneManager::Active()) SceneManager::Active()->GetSystem<RenderSystem>();
        loop.SetRendering(last && gl);
        // A step that finds no scene ends the run with 1, before any screenshot is written.
        if (!loop.StepActive(options.dt)) {
            Log::Error("no scene is playing");
            return 1;
        }
    }
    if (options.screenshot.empty()) return 0;
    std::string error;
    if (!Screenshot::WritePng(options.screenshot, error)) {
        Log::Error("no screenshot: ", error);
        return 1;
    }
    Log::Info("wrote ", options.screenshot);
    return 0;
}
