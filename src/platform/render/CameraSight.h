#pragma once

#include <cstdint>
#include <vector>

#include "math/Bounds.h"
#include "render/Frustum.h"

class Scene;

// Whether any active camera of a scene can see a box, the cameras' views gathered once a frame so
// that many boxes cost one pass over the cameras. A scene without a camera sees everything: with
// nothing to judge by, callers that skip unseen work must not skip it.
class CameraSight {
public:
    bool Sees(const Scene& scene, const Bounds& box, int layer);
    bool AnyCamera(const Scene& scene);

private:
    void Gather(const Scene& scene);

    struct View {
        Frustum frustum;
        uint32_t mask;
    };
    std::vector<View> views;
    const Scene* gatheredFor = nullptr;
    int gatheredFrame = -1;
};
