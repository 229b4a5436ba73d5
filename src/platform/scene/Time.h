#pragma once

// Frame clock, written by the frame loop. Inside a fixed step `deltaTime` is the fixed step.
// The game reads floats; the clock itself counts in doubles, because a float summed frame by
// frame falls seconds behind within hours and stops moving after days.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static inline double timeExact = 0.0;
    static inline double fixedTimeExact = 0.0;

    static void Advance(float dt) {
        timeExact += dt;
        time = realtimeSinceStartup = static_cast<float>(timeExact);
    }
    static void AdvanceFixed(float dt) {
        fixedTimeExact += dt;
        fixedTime = static_cast<float>(fixedTimeExact);
    }

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = fixedTime = realtimeSinceStartup = 0.0f;
        timeExact = fixedTimeExact = 0.0;
        frameCount = 0;
        inFixedStep = false;
    }
};
