/*
 * Marks a GroundEnemy as EnemyType::Cheetah, the key Enemy::SetLevel looks up its figures by.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Cheetah : public GroundEnemy {
public:
    Cheetah() { enemyType = EnemyType::Cheetah; }
};
