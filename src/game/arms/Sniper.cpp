/*
 * Splits each due shot by Dizor's Aiming flag, which InputAim sets through Aim: unaimed it hits
 * the locked set, aimed it casts a ray from the screen centre. Tracer runs after either one and
 * deals no damage. It casts its own ray from the camera and hands the trail to OneWait, which
 * flies it over the next frames and then removes it.
 */
#include "game/arms/Sniper.h"

#include "game/arms/SniperMask.h"
#include "game/core/TemplateManager.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/input/InputUIManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "scene/Screen.h"

void Sniper::Initialize() {
    if (Initialized) return;
    InitializeAs(ItemType::Sniper, UIType::FireArm);
    // Aimed, the scope picks the target, not the sight: nothing may be locked.
    if (AmingSite) AmingSite->Size = Vec2(0, 0);
}

void Sniper::InputAim(bool value) {
    Aim(value, ScopeFOV);
    if (InputUIManager* hud = InputUIManager::Ins(scene()))
        hud->ChangeUIType(value ? UIType::Sniper : UIType::FireArm);
    if (SniperMask* mask = SniperMask::Ins(scene())) mask->SetShow(value);
}

void Sniper::HoldingFire() {
    if (!FireInterval.IsTimeHasCome(Time::deltaTime)) return;
    PlayShot();
    DizorController* dizor = DizorController::Ins(scene());
    if (dizor && dizor->Aiming)
        AimedShot();
    else
        HitLocked(Push);
    Tracer();
}

void Sniper::AimedShot() {
    LerpCamera* rig = LerpCamera::Ins(scene());
    if (!rig || !rig->thisCamera) return;
    // The halves are whole numbers: 1920 by 1080 gives the point (960, 540).
    const Ray ray =
        rig->thisCamera->ScreenPointToRay(Vec3(float(Screen::width / 2), float(Screen::height / 2), 0));
    RaycastHit hit;
    if (!Physics::Raycast(scene(), ray.origin, ray.direction, hit, RayLength)) return;
    // The reported hit is final: one without an Enemy, such as a wall, ends the shot without
    // damage.
    Enemy* enemy = hit.collider ? hit.collider->GetComponent<Enemy>() : nullptr;
    if (!enemy) return;
    const Vec3 direction = (enemy->transform().position() - transform().position()).Normalized();
    enemy->GetDamage(UsePower, direction * AimedPush);
}

void Sniper::Tracer() {
    TemplateManager* templates = TemplateManager::Ins(scene());
    LerpCamera* rig = LerpCamera::Ins(scene());
    if (!templates || !templates->SniperTrail || !rig) return;
    const Vec3 start = particle ? particle->transform().position() : transform().position();
    World* world = World::Ins(scene());
    SceneObject& t = scene().Instantiate(templates->SniperTrail, start, Quat::identity(),
                                         world ? &world->transform() : nullptr);
    const Vec3 from = rig->transform().position();
    const Vec3 ahead = rig->transform().forward();
    // Kept when the ray meets nothing within RayLength, so the trail still has a far point to fly
    // to.
    Vec3 endPos = from + ahead * 2000.0f;
    RaycastHit hit;
    if (Physics::Raycast(scene(), from, ahead, hit, RayLength)) endPos = hit.point;
    StartRoutine(OneWait(Ref<SceneObject>(t), endPos));
}

// The parameters are taken by value because the coroutine outlives Tracer's locals.
Routine Sniper::OneWait(Ref<SceneObject> t, Vec3 endPos) {
    co_await NextFrame();
    if (!t) co_return;
    float lambda = 1.0f;
    t->transform().LookAt(endPos);
    while (lambda > 0.0f) {
        lambda -= Time::deltaTime;
        if (!t) co_return;
        Transform& tr = t->transform();
        // At 60 frames a second this is 50 units a frame, so 2000 units take about 0.67 s, inside
        // the one-second limit of the loop.
        tr.SetPosition(tr.position() + tr.forward() * (3000.0f * Time::deltaTime));
        LerpCamera* rig = LerpCamera::Ins(scene());
        // Being farther from the camera than the end point means the trail has overshot, so it is
        // put back there.
        if (rig && Vec3::Distance(rig->transform().position(), endPos) <
                       Vec3::Distance(rig->transform().position(), tr.position())) {
            tr.SetPosition(endPos);
            break;
        }
        co_await NextFrame();
    }
    co_await Seconds(2.0f);
    if (t) Destroy(*t);
}
