#pragma once

#include "game/enemies/GroundEnemy.h"

// Notices Dizor by itself when he comes near.
class Robo : public GroundEnemy {
public:
    Robo() { enemyType = EnemyType::Robo; }
    void Tick() override {
        Enemy::Tick();
        ChaseWhenNear();
    }
};
