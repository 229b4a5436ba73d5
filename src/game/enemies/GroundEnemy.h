#pragma once

#include "game/enemies/Enemy.h"

class GroundEnemyBehaviour;

// What the nine land kinds share: a ground behaviour that they hand themselves to when created
// and that a hit sends after Dizor.
class GroundEnemy : public Enemy {
public:
    Ref<GroundEnemyBehaviour> enemyBehaviour;

    void Awake() override;
    void Initialize() override;
    void GotDamage() override;

protected:
    // The kinds that notice Dizor by themselves give chase once he is nearer than 20 units.
    void ChaseWhenNear();
};
