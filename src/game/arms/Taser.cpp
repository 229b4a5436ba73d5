/*
 * Deals timed damage and keeps the lightning in step with the locked set; a press alone lights
 * nothing, since HoldingFire switches it on when it finds an enemy.
 */
#include "game/arms/Taser.h"

#include "game/enemies/Enemy.h"

void Taser::Initialize() {
    InitializeAs(ItemType::Taser, UIType::FireArm);
}

void Taser::InputFire(bool value) {
    if (!value) SetLight(false);
}

void Taser::HoldingFire() {
    if (!FireInterval.IsTimeHasCome(Time::deltaTime)) return;
    bool any = false;
    for (const auto& [id, enemy] : LockedNow()) {
        if (!enemy) continue;
        any = true;
        // Read before the damage, so the lightning's end does not depend on what the blow does.
        const Vec3 at = enemy->transform().position();
        enemy->GetDamage(UsePower, (at - transform().position()).Normalized() * Push);
        SetLight(true);
        if (LightEndPos) LightEndPos->SetPosition(at);
    }
    if (!any) SetLight(false);
}

void Taser::SetLight(bool on) {
    if (LightObj && LightObj->sceneObject().activeSelf() != on) LightObj->sceneObject().SetActive(on);
}
