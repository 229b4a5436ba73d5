#pragma once

#include "game/enemies/GroundEnemy.h"

// Notices Dizor by itself when he comes near.
class Man : public GroundEnemy {
public:
    Man() { enemyType = EnemyType::Man; }
    void Tick() override {
        Enemy::Tick();
        ChaseWhenNear();
    }
};
