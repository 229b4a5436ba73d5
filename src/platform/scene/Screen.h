#pragma once

#include <functional>

// The size of the screen (window) in pixels, written by the window or the headless runner.
// A resolution change asked for by the game goes to the handler the window installs.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline std::function<void(int, int)> resolutionHandler;

    // Asks the window to render at width x height (it may scale the picture up to fill itself).
    static void SetResolution(int w, int h) {
        if (resolutionHandler) {
            resolutionHandler(w, h);
            return;
        }
        width = w;
        height = h;
    }
};
