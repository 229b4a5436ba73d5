/*
 * Sets only the kind; everything else comes from GroundEnemy.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Giraffe : public GroundEnemy {
public:
    Giraffe() { enemyType = EnemyType::Giraffe; }
};
