#pragma once

#include <cstdint>

#include "scene/Component.h"
#include "scene/Ref.h"

class ParticleSystem;
class Renderer;

// The yellow star at a muzzle: shown while its muzzle emitter emits, turned to a new angle and
// size every frame so a stream of shots flickers.
class FlashStar : public Component {
public:
    Ref<ParticleSystem> emitter;
    Ref<Renderer> star;

    void LateUpdate() override;

private:
    uint32_t flicker = 0x9E3779B9u;
};
