#pragma once

#include "animation/StateMachineBehaviour.h"

// Fades Dizor's upper-body action layer in as an action (a reach, a throw, a flinch, a swing) starts
// and out as it ends, so that the walk's arms blend into the action and back instead of snapping.
// On the layer's empty state (`active` false) it holds the weight at 0.
class ActionLayerWeight : public StateMachineBehaviour {
public:
    explicit ActionLayerWeight(bool active = true) : active(active) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) override;

    static constexpr float kFadeIn = 0.1f;
    static constexpr float kFadeOut = 0.15f;

private:
    bool active;
};
