#pragma once

#include <string>
#include <vector>

// The bones a layer may move: each named bone with everything below it. Empty: the whole body.
struct AvatarMask {
    std::vector<std::string> bones;

    bool WholeBody() const { return bones.empty(); }
};
