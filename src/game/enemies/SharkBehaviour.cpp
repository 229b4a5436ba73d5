/*
 * Chases Dizor with a physics body, splitting the work between two updates. Update refreshes
 * Target at short random intervals and starts the attack animation when a bite is possible, while
 * FixedUpdate steers toward the last stored Target. The damage itself waits for AttackEvent.
 */
#include "game/enemies/SharkBehaviour.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/SharkSteering.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Vehicle.h"
#include "physics/RigidBody.h"

void SharkBehaviour::Initialize(Enemy& owner) {
    if (Initialized) return;
    sharkRigid = Ref<RigidBody>(GetComponent<RigidBody>());
    enemyAnim = Ref<EnemyAnim>(GetComponent<EnemyAnim>());
    if (enemyAnim) enemyAnim->SetAnim(EnemyAnimType::Walk);
    enemy = Ref<Enemy>(owner);
    Initialized = true;
    currentBehaviour = BehaviourType::ChaseAndFight;
}

void SharkBehaviour::Update() {
    // A dead shark lingers, unseen, until the registry's pass ends; it must not bite.
    if (!Initialized || (enemy && enemy->Dead)) return;
    // The behaviour is tested first, so the interval is not polled while the shark is not chasing.
    if (currentBehaviour != BehaviourType::ChaseAndFight || !ChaseInterval.IsTimeHasCome(Time::deltaTime))
        return;
    // A new wait between 0.1 and 0.2 is drawn after each pass: a random value of 0.5 gives 0.15.
    ChaseInterval.interval = 0.1f + 0.1f * Random::value();
    ChaseAndFight();
    if (enemyAnim && !enemyAnim->InHit && !enemyAnim->InAttack && CanBite())
        enemyAnim->SetAnim(EnemyAnimType::Attack);
}

// Without a Dizor in the scene the previous Target stays, and steering goes on toward it.
void SharkBehaviour::ChaseAndFight() {
    if (DizorController* dizor = DizorController::Ins(scene()))
        Target = dizor->transform().position() + Vec3(0, 1, 0);
}

// While Dizor drives, distance does not count: only contact with the very vehicle he is in allows
// a bite.
bool SharkBehaviour::CanBite() const {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor || !enemy) return false;
    if (dizor->currentVehicle) return enemy->ContactVehicle.get() == dizor->currentVehicle.get();
    return enemy->DistanceWIthDizor < 1.5f;
}

void SharkBehaviour::FixedUpdate() {
    // Steering in every third frame only: between those the shark coasts on its momentum.
    if (!Initialized || Time::frameCount % 3 != 0) return;
    Steer();
}

void SharkBehaviour::Steer() {
    const SharkSteering s = SharkSteering::Toward(transform(), Target);
    forwardAccerelation = s.forwardAccerelation;
    turnAccerelation = s.turnAccerelation;
    upDownAccerelation = s.upDownAccerelation;
    rollAccerelation = s.rollAccerelation;
    Move();
}

void SharkBehaviour::Move() {
    if (!sharkRigid) return;
    const SharkSteering s{forwardAccerelation, turnAccerelation, upDownAccerelation, rollAccerelation};
    s.Apply(*sharkRigid, transform());
}

void SharkBehaviour::AttackEvent() {
    // Reach is tested again here because Dizor may have moved away since the animation began.
    if (!enemy || enemy->Dead || !CanBite()) return;
    if (DizorController* dizor = DizorController::Ins(scene())) dizor->GetDamage(enemy->Power);
}
