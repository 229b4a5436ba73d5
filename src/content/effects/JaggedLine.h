#pragma once

#include <cstdint>

#include "scene/Component.h"
#include "scene/Ref.h"

class LineRenderer;
class Transform;

// A lightning bolt: every frame a new zig-zag from this object to `end`, its kinks thrown sideways
// by up to `jitter` times the length, the ends pinned.
class JaggedLine : public Component {
public:
    Ref<LineRenderer> line;
    Ref<Transform> end;
    int kinks = 9;
    float jitter = 0.08f;

    void LateUpdate() override;

private:
    float Next();
    uint32_t state = 0x2545F491u;
};
