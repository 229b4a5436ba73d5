#pragma once

// Frame clock, written by the frame loop. Inside a fixed step `deltaTime` is the fixed step.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = fixedTime = realtimeSinceStartup = 0.0f;
        frameCount = 0;
        inFixedStep = false;
    }
};
