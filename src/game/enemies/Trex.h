/*
 * Marks a ground enemy as a Trex; everything else comes from GroundEnemy.
 */
#pragma once

#include "game/enemies/GroundEnemy.h"

class Trex : public GroundEnemy {
public:
    Trex() { enemyType = EnemyType::Trex; }
};
