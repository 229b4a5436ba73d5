/*
 * Moves an animator float one step toward its target per call, writing back what LerpValue returns
 * and skipping the write when it returns nothing.
 */
#include "game/core/AnimatorExtension.h"

#include <cmath>

#include "animation/Animator.h"
#include "math/Mathf.h"

std::optional<float> AnimatorExtension::LerpValue(float from, float to, float speed) {
    float d = std::fabs(from - to);
    if (d == 0.0f) return std::nullopt;
    // Ends the easing: a gap of 0.0005 lands on the target exactly.
    if (d < 0.001f) return to;
    return Mathf::Lerp(from, to, speed);
}

void AnimatorExtension::SetLerp(Animator& animator, const std::string& name, float to, float speed) {
    SetLerp(animator, name, animator.GetFloat(name), to, speed);
}

void AnimatorExtension::SetLerp(Animator& animator, const std::string& name, float from, float to, float speed) {
    if (auto value = LerpValue(from, to, speed)) animator.SetFloat(name, *value);
}
