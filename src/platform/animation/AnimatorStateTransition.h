#pragma once

#include <string>
#include <vector>

#include "animation/AnimatorCondition.h"

// A way out of a state (or out of any state) into `destination`: taken when every condition holds
// and, with an exit time, once the source has played that far. The blend lasts `duration` seconds.
struct AnimatorStateTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the source; below 1 on a looping state it is met once in every loop.
    float exitTime = 1.0f;
    float duration = 0.1f;
    // Normalized time at which the destination starts.
    float offset = 0.0f;
    // For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& If(std::string parameter) {
        return When(AnimatorConditionMode::If, std::move(parameter));
    }
    AnimatorStateTransition& IfNot(std::string parameter) {
        return When(AnimatorConditionMode::IfNot, std::move(parameter));
    }
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};
