#pragma once

#include <functional>

class FrameProfile;
class Scene;

// One frame, always in this order: process-wide services, input, fixed steps (FixedUpdate and the
// systems' step, as many as the elapsed time holds), Start, Update, routines, the animation pass,
// LateUpdate, end-of-frame destruction, a scene change if one was asked for, then drawing.
class FrameLoop {
public:
    // Work polled once per frame before the scene's, e.g. network requests and queued callbacks.
    static void AddService(std::function<void()> poll);
    static void ClearServices();

    // One frame of `scene` lasting `dt` seconds.
    void Step(Scene& scene, float dt);
    // One frame of the playing scene, then any scene change. False when no scene is playing.
    bool StepActive(float dt);

    void SetRendering(bool render) { rendering = render; }
    // Frames longer than this are cut, so that a stall does not become a burst of fixed steps.
    void SetMaxDeltaTime(float seconds) { maxDelta = seconds; }
    // Times every seam and system of each frame into `profile` (not owned; null stops it).
    void SetProfile(FrameProfile* frameProfile) { profile = frameProfile; }

private:
    float accumulator = 0.0f;
    float maxDelta = 1.0f / 3.0f;
    bool rendering = false;
    FrameProfile* profile = nullptr;
};
