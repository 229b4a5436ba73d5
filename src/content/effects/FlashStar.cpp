#include "content/effects/FlashStar.h"

#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "scene/Engine.h"

void FlashStar::LateUpdate() {
    if (!star) return;
    const bool on = emitter && emitter->isEmitting();
    star->SetEnabled(on);
    if (!on) return;
    // A cheap hash step: the flicker needs no quality and must not touch the game's sequence.
    flicker = flicker * 1664525u + 1013904223u;
    const float spin = static_cast<float>(flicker >> 24) * (360.0f / 256.0f);
    const float size = 0.8f + 0.4f * static_cast<float>((flicker >> 16) & 0xFF) / 255.0f;
    star->transform().SetLocalRotation(Quat::Euler(0, 0, spin));
    star->transform().SetLocalScale(Vec3(size, size, size));
}
