#pragma once

#include "game/enemies/Enemy.h"

class SharkBehaviour;

// The one kind that does not walk: it hands itself to its swimming behaviour when created, and a
// hit keeps it chasing.
class Shark : public Enemy {
public:
    Ref<SharkBehaviour> sharkBehaviour;

    Shark() { enemyType = EnemyType::Shark; }
    void Awake() override;
    void Initialize() override;
    void GotDamage() override;
};
