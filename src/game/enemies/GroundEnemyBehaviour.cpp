/*
 * Drives a land enemy through its navigation agent, either walking to random points or chasing
 * Dizor. Update first lets CheckNma decide whether the agent runs at all, then takes the current
 * behaviour's step when its timer is due, and last fits the animation to the agent's speed. A
 * strike has two parts: Update starts the attack animation when CanStrike holds, and AttackEvent
 * checks the reach again before it deals damage.
 */
#include "game/enemies/GroundEnemyBehaviour.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Vehicle.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"

void GroundEnemyBehaviour::Initialize(Enemy& owner) {
    if (Initialized) return;
    enemyAnim = Ref<EnemyAnim>(GetComponent<EnemyAnim>());
    Nma = Ref<NavAgent>(GetComponent<NavAgent>());
    enemy = Ref<Enemy>(owner);
    if (owner.Active) currentBehaviour = BehaviourType::ChaseAndFight;
    Initialized = true;
}

void GroundEnemyBehaviour::Update() {
    // A dead enemy lingers, unseen, until the registry's pass ends; it must not chase or strike.
    if (!Initialized || (enemy && enemy->Dead) || !CheckNma()) return;
    // The mode is tested before the timer, so each timer is polled only in its own mode.
    if (currentBehaviour == BehaviourType::RandomWalk && RandomWalkInterval.IsTimeHasCome(Time::deltaTime)) {
        // A fresh wait of 5 to 6 seconds, so enemies that start together do not keep turning
        // together.
        RandomWalkInterval.interval = 5.0f + Random::value();
        RandomWalk();
        AdjustAnimFromNmaSpeed();
        return;
    }
    if (currentBehaviour == BehaviourType::ChaseAndFight && ChaseInterval.IsTimeHasCome(Time::deltaTime)) {
        ChaseInterval.interval = 0.1f + 0.1f * Random::value();
        ChaseAndFight();
        // InHit and InAttack keep a strike from cutting off a flinch or restarting a swing that is
        // under way.
        if (enemyAnim && !enemyAnim->InHit && !enemyAnim->InAttack && CanStrike()) {
            if (Nma) Nma->SetVelocity(Vec3::zero());
            enemyAnim->SetAnim(EnemyAnimType::Attack);
        }
    }
    AdjustAnimFromNmaSpeed();
}

bool GroundEnemyBehaviour::CanStrike() const {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor || !enemy) return false;
    // While Dizor is in a vehicle, distance does not count: the enemy must be in contact with that
    // very vehicle.
    if (dizor->currentVehicle) return enemy->ContactVehicle.get() == dizor->currentVehicle.get();
    return enemy->DistanceWIthDizor < AttackRange;
}

// Returns whether the agent acts this frame. A walker that is out of the camera and 20 or more
// units from Dizor sleeps with its agent off; an enemy in another mode is kept awake at any
// distance.
bool GroundEnemyBehaviour::CheckNma() {
    if (!Nma) return false;
    if (currentBehaviour != BehaviourType::RandomWalk) {
        Nma->SetEnabled(true);
        NmaSleep = false;
        return true;
    }
    if (enemy && (enemy->InCamera || enemy->DistanceWIthDizor < 20.0f)) {
        Nma->SetEnabled(true);
        // The path was dropped on falling asleep, so a new point is chosen at once instead of
        // standing until the walk timer is due.
        if (NmaSleep) RandomWalk();
        NmaSleep = false;
        return true;
    }
    // The path is reset while the agent is still enabled, and only on the frame it falls asleep.
    if (!NmaSleep && Nma->hasPath()) Nma->ResetPath();
    NmaSleep = true;
    Nma->SetEnabled(false);
    return false;
}

void GroundEnemyBehaviour::RandomWalk() {
    if (!Nma) return;
    if (const std::optional<Vec3> point = GetNavRandomPoint()) Nma->SetDestination(*point);
    Nma->speed = WalkNmaSpeed;
}

std::optional<Vec3> GroundEnemyBehaviour::GetNavRandomPoint() {
    if (!Nma || !Nma->isActiveAndEnabled()) return std::nullopt;
    const float r1 = Random::value();
    const float r2 = Random::value();
    const float r3 = Random::value();
    const Vec3 direction = Vec3(r1 - 0.5f, 0.0f, r2 - 0.5f).Normalized();
    // The candidate lies 5 to 25 units away: a third draw of 0.5 gives 15.
    const Vec3 candidate = transform().position() + direction * (5.0f + 20.0f * r3);
    return scene().GetSystem<NavMesh>().SamplePosition(candidate, 5.0f);
}

void GroundEnemyBehaviour::ChaseAndFight() {
    DizorController* dizor = DizorController::Ins(scene());
    if (!Nma || !dizor) return;
    Nma->SetDestination(dizor->transform().position());
    Nma->speed = RunNmaSpeed;
}

void GroundEnemyBehaviour::AdjustAnimFromNmaSpeed() {
    // A hit's flinch rewrites the last animation to Run at once; without this the speed rule would
    // swap the shared body back in on the next frame and cut the flinch short.
    if (!Nma || !enemyAnim || enemyAnim->PlaysOneShot()) return;
    const float speed = Nma->velocity().Magnitude();
    // Moves one step per call, so Run reaches Idle by way of Walk. Between Run and Walk the limits
    // lie 0.2 to either side of WalkNmaSpeed, so a speed hovering around it does not flip the
    // animation.
    switch (enemyAnim->LastEan) {
        case EnemyAnimType::Run:
            if (speed < WalkNmaSpeed - 0.2f) enemyAnim->SetAnim(EnemyAnimType::Walk);
            break;
        case EnemyAnimType::Walk:
            if (speed > WalkNmaSpeed + 0.2f)
                enemyAnim->SetAnim(EnemyAnimType::Run);
            else if (speed < 0.2f)
                enemyAnim->SetAnim(EnemyAnimType::Idle);
            break;
        case EnemyAnimType::Idle:
            if (speed > 0.1f) enemyAnim->SetAnim(EnemyAnimType::Walk);
            break;
        default:
            break;
    }
}

void GroundEnemyBehaviour::AttackEvent() {
    DizorController* dizor = DizorController::Ins(scene());
    // An enemy killed in mid-swing deals no damage.
    if (!dizor || !enemy || enemy->Dead) return;
    bool lands = false;
    if (dizor->currentVehicle)
        lands = enemy->ContactVehicle.get() == dizor->currentVehicle.get();
    else
        lands = Vec3::Distance(transform().position() + transform().forward(),
                               dizor->transform().position()) < AttackHitRange;
    if (lands) dizor->GetDamage(enemy->Power);
}
