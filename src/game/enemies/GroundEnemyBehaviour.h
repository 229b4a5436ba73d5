#pragma once

#include <optional>

#include "game/core/UpdateInterval.h"
#include "game/enemies/BehaviourType.h"
#include "scene/Engine.h"

class Enemy;
class EnemyAnim;
class NavAgent;

// Moves a land enemy over the navigation mesh: wandering between random reachable points (its
// agent asleep while it is out of view and far from Dizor), or chasing Dizor, stopping beside him
// and striking when the attack animation lands its blow. Picks idle, walk or run from the speed.
class GroundEnemyBehaviour : public Component {
public:
    float AttackRange = 2.0f;
    float AttackHitRange = 1.5f;
    BehaviourType currentBehaviour = BehaviourType::RandomWalk;
    Ref<Enemy> enemy;
    Ref<EnemyAnim> enemyAnim;
    Ref<NavAgent> Nma;
    UpdateInterval RandomWalkInterval{1.0f, 0.0f};
    UpdateInterval ChaseInterval{1.0f, 0.0f};
    float WalkNmaSpeed = 2.0f;
    float RunNmaSpeed = 5.0f;
    bool Initialized = false;
    bool NmaSleep = false;

    void Initialize(Enemy& owner);
    void SetBehaviour(BehaviourType newBehaviour) { currentBehaviour = newBehaviour; }
    void Update() override;

    bool CheckNma();
    void RandomWalk();
    void ChaseAndFight();
    void AdjustAnimFromNmaSpeed();
    std::optional<Vec3> GetNavRandomPoint();
    // The blow of an attack, at the moment the animation lands it.
    void AttackEvent();
    void AttackEvent(int /*id*/) { AttackEvent(); }

private:
    bool CanStrike() const;
};
