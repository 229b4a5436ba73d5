#pragma once

#include <cstdint>
#include <vector>

// Where finished frames go. The owner of a GL context (the window, or the headless EGL context)
// attaches its framebuffer once the context is current; with nothing attached the renderer draws
// nothing and the game runs on. The 3D view is drawn at `resolutionScale` of the output size and
// scaled up; the user interface is always drawn at the full output size.
class RenderOutput {
public:
    static void Attach(unsigned framebuffer, int width, int height);
    static void Resize(int width, int height);
    // Frees the renderer's GPU objects; call while the context is still current.
    static void Detach();
    static bool Available() { return attached; }

    static unsigned framebuffer() { return fbo; }
    static int width() { return outWidth; }
    static int height() { return outHeight; }

    static void SetResolutionScale(float scale);
    static float resolutionScale() { return scale3d; }
    static int SceneWidth();
    static int SceneHeight();

    // The last finished frame as RGBA rows, top row first. False with no output attached.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

private:
    static inline bool attached = false;
    static inline unsigned fbo = 0;
    static inline int outWidth = 0;
    static inline int outHeight = 0;
    static inline float scale3d = 1.0f;
};
