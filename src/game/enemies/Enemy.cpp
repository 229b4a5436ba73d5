/*
 * Holds what enemies share from registration to death. Initialize enters the enemy in the
 * EnemyManager and SetLevel fills in its figures; GetDamage then takes blows until
 * ChangeDurability reports the end and Die runs. Die swaps the body for its rag doll, drops the
 * coins and takes the enemy off both registries. The Dead flag guards GetDamage and Die, so an
 * enemy dies and pays once.
 */
#include "game/core/PlayCounts.h"
#include "game/enemies/Enemy.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/core/World.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/items/Coin.h"
#include "game/player/DizorController.h"
#include "game/player/RagController.h"
#include "game/ui/LangText.h"
#include "game/vehicles/Vehicle.h"
#include "physics/RigidBody.h"
#include "render/Renderer.h"

void Enemy::Initialize() {
    Thing::Initialize();
    enemyAnim = Ref<EnemyAnim>(GetComponent<EnemyAnim>());
    ReachRay = false;
    if (EnemyManager* manager = EnemyManager::Ins(scene())) manager->AddEnemy(*this);
}

void Enemy::Tick() {
    Thing::Tick();
}

// Durability is set to the level's full amount along with the maximum, so calling this on a
// wounded enemy also heals it. Without an EnemyDefine nothing changes.
void Enemy::SetLevel(int level) {
    EnemyDefine* define = EnemyDefine::Ins(scene());
    if (!define) return;
    const EnemyPerformance p = define->GetEnemyConsiderLevel(enemyType, level);
    Power = p.Power;
    Durability = p.Durability;
    MaxDurability = p.Durability;
    Coin = p.Coin;
    Active = p.Active;
    nameLevel = std::to_string(level);
    if (langText) {
        langText->suf = " Lv" + nameLevel;
        langText->ChangeLang();
    }
}

void Enemy::GetDamage(float value, std::optional<Vec3> force) {
    if (Dead) return;
    // Read before the blow is dealt, because the damage number is placed from it after Die may
    // have run.
    const Vec3 at = transform().position();
    TemplateManager* templates = TemplateManager::Ins(scene());
    const float r = Random::value();
    // One draw serves all three axes, so the blood shifts along a diagonal: 0.75 puts it at (0.25,
    // 1.25, 0.25) from the enemy. The number below draws each axis separately.
    if (templates && templates->Blood)
        scene().Instantiate(templates->Blood, at + Vec3(r - 0.5f, 1.0f + (r - 0.5f), r - 0.5f),
                            Quat::identity());
    if (enemyAnim) enemyAnim->SetAnim(EnemyAnimType::Hit);
    // A killing blow still goes on to GotDamage and the number, so both must cope with an enemy
    // that is already Dead.
    if (ChangeDurability(-value)) Die(force);
    GotDamage();
    if (!templates || !templates->DamageText) return;
    const float r1 = Random::value();
    const float r2 = Random::value();
    const float r3 = Random::value();
    SceneObject& number = scene().Instantiate(templates->DamageText);
    if (DamageText* text = number.GetComponent<DamageText>())
        text->Initialize(value, DamageText::BlueDamage, at + Vec3(r1 - 0.5f, (r2 - 0.5f) + 1.0f, r3 - 0.5f));
}

void Enemy::Die(std::optional<Vec3> force) {
    if (Dead) return;
    // Set before the steps below, so damage that reaches this enemy while they run is ignored.
    Dead = true;
    ++PlayCounts::kills;
    ToRagDoll(force);
    DropCoin();
    RemoveEnemy();
}

void Enemy::DropCoin() {
    // Far from the origin the compounding award outgrows an int; it saturates rather than wraps.
    const float whole = std::trunc(Coin);
    // Written as a negated test so that NaN also gives 0. 2147483520 is the largest float below
    // 2^31, so anything from there up becomes the int maximum, while 12.7 simply drops 12.
    const int value = !(whole > 0.0f)          ? 0
                      : whole >= 2147483520.0f ? std::numeric_limits<int>::max()
                                               : static_cast<int>(whole);
    ::Coin::Drop(scene(), value, transform().position());
}

void Enemy::ToRagDoll(std::optional<Vec3> force) {
    if (RagBody) {
        // The doll is switched on and moved under the World before the pose is copied, so the copy
        // lands on it in its final place in the hierarchy.
        RagBody->SetActive(true);
        if (World* world = World::Ins(scene())) RagBody->transform().SetParent(&world->transform(), true);
    }
    if (RagCopyFrom && RagCopyTo) RagController::CopyTransformRecursively(*RagCopyFrom, *RagCopyTo);
    // The hidden ones too: the shared body must not come back on while the corpse's old self
    // waits for the end of the registry's pass.
    for (Renderer* r : sceneObject().GetComponentsInChildren<Renderer>(true))
        r->SetEnabled(false);
    // Comes last, so the impulses act on a doll that is active and already in the enemy's pose.
    PushRagDoll(force);
}

void Enemy::PushRagDoll(std::optional<Vec3> force) {
    if (!RagBody) return;
    // Unforced deaths (a vehicle's blow, a blast without a direction) throw the body away from
    // Dizor along the ground, tipped slightly upward, the way a kick from him would.
    Vec3 away = Vec3::up();
    if (!force) {
        if (DizorController* dizor = DizorController::Ins(scene())) {
            Vec3 flat = transform().position() - dizor->transform().position();
            flat.y = 0;
            // Within a centimetre of Dizor the direction is meaningless, so his forward is used
            // instead; with no Dizor at all, away stays straight up.
            away = (flat.Magnitude() > 0.01f ? flat.Normalized() : dizor->transform().forward()) +
                   Vec3(0, 0.3f, 0);
        }
    }
    for (RigidBody* body : RagBody->GetComponentsInChildren<RigidBody>(true)) {
        const float r = Random::value();
        // Each body draws its own strength, so the limbs scatter. An enemy 3 along x and 4 along z
        // from Dizor gets away (0.6, 0.3, 0.8); a draw of 0.5 makes the impulse (3, 1.5, 4). A
        // given force is scaled by 0 to 2 instead.
        body->AddForce(force ? *force * (2.0f * r) : away * (10.0f * r), ForceMode::Impulse);
    }
}

void Enemy::RemoveEnemy() {
    if (ThingManager* things = ThingManager::Ins(scene())) things->RemoveThing(*this);
    if (EnemyManager* manager = EnemyManager::Ins(scene())) manager->RemoveEnemy(*this);
}

void Enemy::LockOn() {
    if (enemyAnim) enemyAnim->LockOn();
}

void Enemy::LockOut() {
    if (enemyAnim) enemyAnim->LockOut();
}

void Enemy::SetContactVehicle(Vehicle* v) {
    ContactVehicle = v;
}

void Enemy::OnParticleCollision(SceneObject& emitter) {
    Log::Info(emitter.name);
}
