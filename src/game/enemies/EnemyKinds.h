#pragma once

#include "game/enemies/EnemyType.h"

class Enemy;
class SceneObject;

// Puts the kind's own Enemy subclass on an object, for the templates that assemble an enemy, with
// the kind's Active flag as the catalogue has it: the behaviour reads it when the enemy is created,
// before the level copies the catalogue's in, so the template must carry it. Null for a value
// outside the ten kinds.
struct EnemyKinds {
    static Enemy* Add(SceneObject& object, EnemyType kind);
};
