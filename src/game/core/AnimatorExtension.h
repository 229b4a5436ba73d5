#pragma once

#include <optional>
#include <string>

class Animator;

struct AnimatorExtension {
    // The value a float parameter eases to: nothing when from equals to, `to` itself when closer
    // than 0.001, else the clamped blend by `speed`.
    static std::optional<float> LerpValue(float from, float to, float speed);

    static void SetLerp(Animator& animator, const std::string& name, float to, float speed);
    static void SetLerp(Animator& animator, const std::string& name, float from, float to, float speed);
};
