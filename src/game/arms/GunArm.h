#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/arms/Arm.h"

class ParticleSystem;
class AudioSource;
class Enemy;

// Base of the eight arms that are aimed and fired rather than swung. Aiming narrows the view and
// brings the wider, longer aiming sight; by default a shot plays the sound and a short muzzle
// flash and hurts every locked enemy with the full UsePower, as the handgun, revolver and shotgun do.
class GunArm : public Arm {
public:
    Ref<ParticleSystem> particle;
    Ref<AudioSource> audioSource;

    static constexpr float NormalFOV = 60.0f;
    static constexpr float AimedFOV = 40.0f;
    static constexpr float Push = 10.0f;

    void Awake() override;
    void Tick() override;
    void InputAim(bool value) override;
    void InputFire(bool value) override;
    void HoldingFire() override;

protected:
    // Aiming's common part: Dizor's aim flag, the view's width and the sight.
    void Aim(bool value, float aimedFov);
    // UsePower to every enemy of this frame's locked set, pushed away from the arm.
    void HitLocked(float push);
    // The shot's sound from its start and the muzzle flash, stopped 0.1 s later.
    void PlayShot();
    void SetEffectActive(bool active);
    // This frame's locked set, copied: a blow can kill and so change the registries under a walk.
    std::vector<std::pair<std::string, Ref<Enemy>>> LockedNow() const;

private:
    Routine psStop();
};
