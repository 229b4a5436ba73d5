/*
 * Ties a land enemy to its ground behaviour and steers it by writing currentBehaviour, which a hit
 * or a call to ChaseWhenNear turns to ChaseAndFight.
 */
#include "game/enemies/GroundEnemy.h"

#include "game/enemies/GroundEnemyBehaviour.h"
#include "navigation/NavAgent.h"

void GroundEnemy::Awake() {
    // Cleared so that the guard in Initialize cannot skip the work on waking, whatever the flag
    // held.
    Initialized = false;
    Initialize();
}

void GroundEnemy::Initialize() {
    if (Initialized) return;
    Enemy::Initialize();
    enemyBehaviour = Ref<GroundEnemyBehaviour>(GetComponent<GroundEnemyBehaviour>());
    if (enemyBehaviour) enemyBehaviour->Initialize(*this);
    Initialized = true;
}

void GroundEnemy::GotDamage() {
    if (!enemyBehaviour) return;
    if (enemyBehaviour->Nma) enemyBehaviour->Nma->SetVelocity(Vec3::zero());
    enemyBehaviour->currentBehaviour = BehaviourType::ChaseAndFight;
}

void GroundEnemy::ChaseWhenNear() {
    if (enemyBehaviour && DistanceWIthDizor < 20.0f &&
        enemyBehaviour->currentBehaviour != BehaviourType::ChaseAndFight)
        enemyBehaviour->currentBehaviour = BehaviourType::ChaseAndFight;
}
