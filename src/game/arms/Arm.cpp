#include "game/arms/Arm.h"

#include "game/core/Arms.h"
#include "game/enemies/Enemy.h"
#include "game/input/InputProxy.h"
#include "game/input/SiteManager.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "render/Renderer.h"

void Arm::LetGo() {
    if (InputProxy* input = InputProxy::Ins(scene())) input->Clear();
    if (Arms* arms = Arms::Ins(scene())) transform().SetParent(&arms->transform());
    if (rigid) rigid->SetIsKinematic(false);
    if (col) col->SetEnabled(true);
    ShowMesh(true);
    if (SiteManager* site = SiteManager::Ins(scene())) site->ClearSize();
}

void Arm::HitEvent() {
    SiteManager* site = SiteManager::Ins(scene());
    if (!site) return;
    for (auto& [id, enemy] : site->LockedOnEnemys) {
        if (!enemy) continue;
        Vec3 direction = (enemy->transform().position() - transform().position()).Normalized();
        enemy->GetDamage(AttackPower, direction * 10.0f);
    }
}

void Arm::ShowMesh(bool show) {
    if (!meshRenderer) meshRenderer = Ref<Renderer>(sceneObject().GetComponentInChildren<Renderer>(true));
    if (meshRenderer) meshRenderer->SetEnabled(show);
}
