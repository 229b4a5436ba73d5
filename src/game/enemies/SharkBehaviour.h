#pragma once

#include "game/core/UpdateInterval.h"
#include "game/enemies/BehaviourType.h"
#include "scene/Engine.h"

class Enemy;
class EnemyAnim;
class RigidBody;

// Swims a shark through the air as a rigid body: re-aims at a point one unit above Dizor every
// tenth of a second or so, steers toward it by force and torque, and bites when close (or, while
// Dizor drives, when it touches his vehicle).
class SharkBehaviour : public Component {
public:
    BehaviourType currentBehaviour = BehaviourType::RandomWalk;
    Ref<Enemy> enemy;
    Ref<EnemyAnim> enemyAnim;
    UpdateInterval RandomWalkInterval{5.0f, 0.0f};
    UpdateInterval ChaseInterval{1.0f, 0.0f};
    bool Initialized = false;
    Vec3 Target;
    Ref<RigidBody> sharkRigid;
    float forwardAccerelation = 0.0f;
    float turnAccerelation = 0.0f;
    float upDownAccerelation = 0.0f;
    float rollAccerelation = 0.0f;

    void Initialize(Enemy& owner);
    void SetBehaviour(BehaviourType newBehaviour) { currentBehaviour = newBehaviour; }
    void Update() override;
    void FixedUpdate() override;

    void ChaseAndFight();
    void Move();
    // The bite, at the moment the bite animation closes the jaws.
    void AttackEvent();

private:
    bool CanBite() const;
    void Steer();
};
