#pragma once

// The drift-free interval timer: the overshoot carries over into the next interval.
class UpdateInterval2 {
public:
    float interval;
    float elapsed = 0.0f;

    explicit UpdateInterval2(float interval_) : interval(interval_) {}

    bool IsTimeHasCome(float deltaTime) {
        elapsed += deltaTime;
        if (elapsed > interval) {
            elapsed -= interval;
            return true;
        }
        return false;
    }
};
