/*
 * Spawns rockets instead of hurting enemies directly: HoldingFire picks the targets, and Launch
 * makes, arms and turns each rocket, whose own TankAmmo then deals the damage.
 */
#include "game/arms/RocketLauncher.h"

#include "game/arms/TankAmmo.h"
#include "game/core/TemplateManager.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/player/LerpCamera.h"
#include "physics/Collider.h"
#include "render/ParticleSystem.h"

void RocketLauncher::Initialize() {
    InitializeAs(ItemType::RocketLauncher, UIType::FireArm);
}

void RocketLauncher::HoldingFire() {
    if (!FireInterval.IsTimeHasCome(Time::deltaTime)) return;
    PlayShot();
    const Transform& muzzle = particle ? particle->transform() : transform();
    const Vec3 from = muzzle.position() + muzzle.forward();
    bool any = false;
    for (const auto& [id, enemy] : LockedNow()) {
        if (!enemy) continue;
        any = true;
        // The collider's centre is preferred, since the transform's position may lie off the
        // middle of the body.
        const Collider* body = enemy->GetComponent<Collider>();
        Launch(from, body ? body->bounds().center : enemy->transform().position());
    }
    if (any) return;
    // With nothing locked one rocket still goes out, straight ahead if there is no camera target.
    LerpCamera* camera = LerpCamera::Ins(scene());
    if (camera && camera->cameraTarget)
        Launch(from, camera->cameraTarget->position());
    else
        Launch(from, from + muzzle.forward());
}

void RocketLauncher::Launch(const Vec3& from, const Vec3& toward) {
    TemplateManager* templates = TemplateManager::Ins(scene());
    if (!templates || !templates->RocketAmmo) return;
    World* world = World::Ins(scene());
    SceneObject& rocket = scene().Instantiate(templates->RocketAmmo, from, Quat::identity(),
                                              world ? &world->transform() : nullptr);
    if (TankAmmo* ammo = rocket.GetComponent<TankAmmo>()) ammo->Power = UsePower;
    // TankAmmo::Start takes its velocity from the forward direction, so this turn has to come
    // before Start runs.
    rocket.transform().LookAt(toward);
}
