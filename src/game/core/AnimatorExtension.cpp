#include "game/core/AnimatorExtension.h"

#include <cmath>

#include "math/Mathf.h"

std::optional<float> AnimatorExtension::LerpValue(float from, float to, float speed) {
    float d = std::fabs(from - to);
    if (d == 0.0f) return std::nullopt;
    if (d < 0.001f) return to;
    return Mathf::Lerp(from, to, speed);
}
