/*
 * Starts sound and flash on press and stops them on release, while HoldingFire only deals the
 * timed damage.
 */
#include "game/arms/AssaultRifle.h"

#include "audio/AudioSource.h"
#include "render/ParticleSystem.h"

void AssaultRifle::Initialize() {
    InitializeAs(ItemType::AssaultRifle, UIType::FireArm);
}

void AssaultRifle::InputFire(bool value) {
    // On a press the effect's object is switched on before its particles are played.
    SetEffectActive(value);
    if (value) {
        if (audioSource) audioSource->Play();
        if (particle) particle->Play();
    } else {
        if (audioSource) audioSource->Stop();
        if (particle) particle->Stop();
    }
}

void AssaultRifle::HoldingFire() {
    if (FireInterval.IsTimeHasCome(Time::deltaTime)) HitLocked(Push);
}
