#pragma once

// An interval timer polled with the frame time; when it fires it restarts from 0 (overshoot dropped).
class UpdateInterval {
public:
    float interval;
    float elapsed;

    UpdateInterval(float interval_, float elapsed_) : interval(interval_), elapsed(elapsed_) {}

    bool IsTimeHasCome(float deltaTime) {
        elapsed += deltaTime;
        if (elapsed > interval) {
            elapsed = 0.0f;
            return true;
        }
        return false;
    }
};
