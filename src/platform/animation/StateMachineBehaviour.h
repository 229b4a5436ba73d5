#pragma once

#include "animation/AnimatorStateInfo.h"

class Animator;

// Game code attached to an animator state, told when the state machine enters, stays in and
// leaves it. Each animator holds its own instances, made from the state's factories when it binds.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The state became the one being entered (the start of a transition into it, or the first state).
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // Each frame the state plays, after its time advanced.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // The state stopped playing (the end of a transition out of it).
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};
