#pragma once

#include <cmath>
#include <optional>

#include "math/Mathf.h"

struct MyLib {
    // Eases `from` toward `to`: nothing when they are equal, `to` itself when closer than 0.005.
    static std::optional<float> LerpEx(float from, float to, float speed) {
        float d = std::fabs(from - to);
        if (d == 0.0f) return std::nullopt;
        if (d < 0.005f) return to;
        return Mathf::Lerp(from, to, speed);
    }
};
