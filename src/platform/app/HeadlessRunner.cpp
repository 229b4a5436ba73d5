#include "app/HeadlessRunner.h"

#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/SceneManager.h"

int HeadlessRunner::Run(const Options& options) {
    FrameLoop loop;
    loop.SetMaxDeltaTime(1.0f);
    int frames = options.frames < 0 ? 600 : options.frames;
    for (int i = 0; i < frames; ++i) {
        if (!loop.StepActive(options.dt)) {
            Log::Error("no scene is playing");
            return 1;
        }
    }
    return 0;
}
