/*
 * Aims and fires the tank's gun. While the tank is driven, Tick turns the turret toward the
 * camera's target. HoldingFire adds up frame time and, once the interval has passed, sends a shell
 * at every locked-on enemy, or a single one at the camera's target when there is none. Fire makes
 * each shell from the shared template and points it.
 */
#include "game/vehicles/Tank.h"

#include "audio/AudioSource.h"
#include "game/arms/TankAmmo.h"
#include "game/core/TemplateManager.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/input/SiteManager.h"
#include "game/player/LerpCamera.h"
#include "physics/Collider.h"

namespace {
// The timer sums frame times in single precision: thirty frames of 1/60 come to a hair over 0.5,
// which would fire a frame early. The slack is far under a frame even at a thousand frames a
// second.
constexpr float kFireRounding = 1e-4f;
}  // namespace

void Tank::Initialize() {
    InitializeAs(ItemType::Tank, UIType::Tank);
}

void Tank::TurnTurret() {
    LerpCamera* camera = LerpCamera::Ins(scene());
    if (!TankHead || !camera || !camera->cameraTarget) return;
    const Vec3 target = camera->cameraTarget->position();
    const Vec3 head = TankHead->position();
    // Taking the head's own height keeps the turret from tilting: with the head at (0, 2, 0) and
    // the target at (3, 10, 4) it looks at (3, 2, 4).
    const Vec3 level(target.x, head.y, target.z);
    // A target right above or below the head leaves no direction to look in, so the turret keeps
    // its facing.
    if ((level - head).SqrMagnitude() < 1e-8f) return;
    TankHead->LookAt(level, Vec3::up());
}

void Tank::Tick() {
    if (Driven()) TurnTurret();
    if (!Initialized) return;
    BrakeWhenLeft();
    Vehicle::Tick();
}

void Tank::HoldingFire() {
    ui.elapsed += Time::deltaTime;
    if (!(ui.elapsed > kFireInterval + kFireRounding)) return;
    // Starts again from zero and drops the excess, so one long frame brings one round of shots,
    // not several to catch up.
    ui.elapsed = 0.0f;
    if (Launch) {
        Launch->Stop();
        Launch->Play();
    }
    const Vec3 from = Launcher ? Launcher->position() : transform().position();
    bool any = false;
    if (SiteManager* site = SiteManager::Ins(scene()))
        for (const auto& [id, enemy] : site->LockedOnEnemys) {
            // An entry can outlast its enemy. Such entries do not count, so if all are gone the
            // shot goes to the camera's target.
            if (!enemy) continue;
            any = true;
            const Collider* body = enemy->GetComponent<Collider>();
            Fire(from, body ? body->bounds().center : enemy->transform().position());
        }
    if (any) return;
    // With no camera target either, the gun fires straight ahead; the point one unit in front
    // serves only as a direction.
    LerpCamera* camera = LerpCamera::Ins(scene());
    if (camera && camera->cameraTarget)
        Fire(from, camera->cameraTarget->position());
    else
        Fire(from, from + (Launcher ? Launcher->forward() : transform().forward()));
}

void Tank::Fire(const Vec3& from, const Vec3& toward) {
    TemplateManager* templates = TemplateManager::Ins(scene());
    if (!templates || !templates->RocketAmmo) return;
    World* world = World::Ins(scene());
    SceneObject& shell = scene().Instantiate(templates->RocketAmmo, from, Quat::identity(),
                                             world ? &world->transform() : nullptr);
    // The name, the power and the aim are set on this copy, so the template stays as it is for the
    // next shot.
    shell.name = kShellName;
    if (TankAmmo* ammo = shell.GetComponent<TankAmmo>()) ammo->Power = UsePower;
    shell.transform().LookAt(toward);
}
