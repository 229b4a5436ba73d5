/*
 * Gives the guns a shared cycle of aiming, firing and hurting. InputAim and InputFire react to a
 * change of the button, while HoldingFire waits for FireInterval, then plays the shot and hits a
 * copy of the locked set. Derived arms replace single steps and reuse Aim, PlayShot and HitLocked.
 */
#include "game/arms/GunArm.h"

#include "audio/AudioSource.h"
#include "game/enemies/Enemy.h"
#include "game/input/SiteManager.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "render/ParticleSystem.h"

void GunArm::Awake() {
    // InitializeAs does nothing while this flag is set, so it is cleared to make Awake run the
    // set-up.
    Initialized = false;
    Initialize();
}

void GunArm::Tick() {
    if (Initialized) Arm::Tick();
}

void GunArm::Aim(bool value, float aimedFov) {
    if (DizorController* dizor = DizorController::Ins(scene())) dizor->Aiming = value;
    if (CameraScript* rig = CameraScript::Ins(scene())) rig->targetFOV = value ? aimedFov : NormalFOV;
    if (SiteManager* site = SiteManager::Ins(scene())) site->SetSite(value ? AmingSite : UsuallySite);
}

void GunArm::InputAim(bool value) {
    Aim(value, AimedFOV);
}

void GunArm::InputFire(bool value) {
    SetEffectActive(value);
}

void GunArm::HoldingFire() {
    if (!FireInterval.IsTimeHasCome(Time::deltaTime)) return;
    PlayShot();
    HitLocked(Push);
}

void GunArm::HitLocked(float push) {
    for (const auto& [id, enemy] : LockedNow()) {
        if (!enemy) continue;
        const Vec3 direction = (enemy->transform().position() - transform().position()).Normalized();
        enemy->GetDamage(UsePower, direction * push);
    }
}

std::vector<std::pair<std::string, Ref<Enemy>>> GunArm::LockedNow() const {
    SiteManager* site = SiteManager::Ins(scene());
    if (!site) return {};
    return site->LockedOnEnemys;
}

void GunArm::PlayShot() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->Play();
    }
    if (particle) {
        particle->Play();
        StartRoutine(psStop());
    }
}

void GunArm::SetEffectActive(bool active) {
    if (particle) particle->sceneObject().SetActive(active);
}

Routine GunArm::psStop() {
    co_await Seconds(0.1f);
    // The particle can be gone after the wait, so it is tested again.
    if (particle) particle->Stop();
}
