/*
 * Ties the sound to press and release, and the flame and damage to the fire timer.
 */
#include "game/arms/FlameThrower.h"

#include "audio/AudioSource.h"
#include "render/ParticleSystem.h"

void FlameThrower::Initialize() {
    InitializeAs(ItemType::FlameThrower, UIType::FireArm);
}

void FlameThrower::InputFire(bool value) {
    if (!audioSource) return;
    if (value)
        audioSource->Play();
    else
        audioSource->Stop();
}

void FlameThrower::HoldingFire() {
    if (!FireInterval.IsTimeHasCome(Time::deltaTime)) return;
    // A puff leaves even when no enemy is locked.
    if (particle) particle->Emit(1);
    HitLocked(Push);
}
