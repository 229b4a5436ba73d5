/*
 * Marks a GroundEnemy as EnemyType::Creature, the key for its figures in Enemy::SetLevel.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Creature : public GroundEnemy {
public:
    Creature() { enemyType = EnemyType::Creature; }
};
