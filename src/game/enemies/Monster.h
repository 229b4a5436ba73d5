#pragma once

#include "game/enemies/GroundEnemy.h"

// Notices Dizor by itself when he comes near.
class Monster : public GroundEnemy {
public:
    Monster() { enemyType = EnemyType::Monster; }
    void Tick() override {
        Enemy::Tick();
        ChaseWhenNear();
    }
};
