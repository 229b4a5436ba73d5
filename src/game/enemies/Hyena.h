/*
 * Marks a ground enemy as a hyena; everything else comes from GroundEnemy.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Hyena : public GroundEnemy {
public:
    Hyena() { enemyType = EnemyType::Hyena; }
};
