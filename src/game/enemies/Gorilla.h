/*
 * Differs from the other land kinds here only by its enemyType.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Gorilla : public GroundEnemy {
public:
    Gorilla() { enemyType = EnemyType::Gorilla; }
};
