/*
 * Sets a layer's weight from the state it plays, rising by elapsed time and falling before a
 * one-shot clip ends or while blending to "Empty".
 */
#include "content/dizor/ActionLayerWeight.h"

#include <algorithm>

#include "animation/Animator.h"
#include "scene/Time.h"

void ActionLayerWeight::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) {
    if (!active && !animator.IsInTransition(layer)) animator.SetLayerWeight(layer, 0.0f);
}

void ActionLayerWeight::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) {
    const float w = animator.GetLayerWeight(layer);
    const float dt = Time::deltaTime;
    if (!active) {
        animator.SetLayerWeight(layer, 0.0f);
        return;
    }
    if (animator.IsInTransition(layer) && animator.GetNextStateInfo(layer).IsName("Empty")) {
        animator.SetLayerWeight(layer, std::max(0.0f, w - dt / kFadeOut));
        return;
    }
    float target = 1.0f;
    // A 0.75 s clip at normalizedTime 0.9 has 0.075 s left, so the target is 0.5.
    if (!info.loop && info.length > 0.0f)
        target = std::clamp((1.0f - info.normalizedTime) * info.length / kFadeOut, 0.0f, 1.0f);
    animator.SetLayerWeight(layer, std::min(target, w + dt / kFadeIn));
}
