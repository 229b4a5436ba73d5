#pragma once

#include "game/enemies/EnemyType.h"

// A kind and level picked for a spawn distance, before anything is put into the scene.
struct EnemyChoice {
    EnemyType kind = EnemyType::Giraffe;
    int level = 1;
};
