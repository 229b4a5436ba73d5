/*
 * Opens a window, runs the start callback, and then steps, presents and paces frames until the
 * user quits or the frame limit is reached. Each pass measures its own time step from SDL's
 * performance counter and hands it to the frame loop, while the meter counts the frame and the
 * pacer decides how long to rest after presenting. Once the loop ends, the run is logged and a
 * screenshot is written if one was asked for. Without a window, the options and the start callback
 * go on to the headless runner untouched.
 */
#include "app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/Input.h"
#include "app/MouseLook.h"
#include "app/Window.h"
#include "app/WindowPacer.h"
#include "app/WindowPlayMeter.h"
#include "audio/Mixer.h"
#include "render/RenderSystem.h"
#include "render/Screenshot.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {
bool StepFrame(FrameLoop& loop, float dt) {
    if (Scene* scene = SceneManager::Active()) scene->GetSystem<RenderSystem>();
    return loop.StepActive(dt);
}

void Report(const WindowPlayMeter& meter, const WindowPacer& pacer) {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "played %d frames in %.1f s: %.1f fps; %.1f s of processor time, %.2f per second of play (%s)",
        meter.frames(), meter.Seconds(), meter.Fps(), meter.CpuSeconds(), meter.CpuPerSecond(),
        pacer.capping() ? "frames capped by sleeping" : "frames paced by the display");
    Log::Info(line);
}
}  // namespace

int WindowedRunner::Run(const Options& options, const std::function<bool()>& start) {
    std::string error;
    auto window = Window::Open("Dizor", options.width, options.height, options.fullscreen, error);
    if (!window) {
        Log::Error(error, "; playing headless instead");
        return HeadlessRunner::Run(options, start);
    }
    // The callback is optional; one that returns false ends the run with exit code 1 before the
    // mixer opens or input is listened to.
    if (start && !start()) return 1;
    // Only a window sounds: headless runs keep the mixer on the frame clock.
    Mixer::Get().Open();
    Input::ListenToWindow();
    MouseLook::ListenToWindow();
    FrameLoop loop;
    loop.SetRendering(true);
    WindowPacer pacer(window->refreshHz(), window->waitsForRefresh());
    WindowPlayMeter meter;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; window->PollEvents(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The step is held to at most 0.1 s, so after a stall of 2 s the scene moves on by 0.1 s
        // and the rest is dropped.
        const float dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / ticks), 0.0f, 0.1f);
        last = now;
        if (!StepFrame(loop, dt)) {
            Log::Error("no scene is playing");
            return 1;
        }
        meter.CountFrame();
        // A negative limit means none. With a limit of 3 the loop breaks when `frame` is 2, after
        // the third step and before its present.
        if (options.frames >= 0 && frame + 1 >= options.frames) break;
        window->Present();
        const double rest = pacer.SleepAfterPresent(WindowPlayMeter::Now());
        if (rest > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    Report(meter, pacer);
    if (options.screenshot.empty()) return 0;
    if (!Screenshot::WritePng(options.screenshot, error)) {
        Log::Error("no screenshot: ", error);
        return 1;
    }
    Log::Info("wrote ", options.screenshot);
    return 0;
}
