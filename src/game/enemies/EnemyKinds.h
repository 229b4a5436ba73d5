#pragma once

#include "game/enemies/EnemyType.h"

class Enemy;
class SceneObject;

// Puts the kind's own Enemy subclass on an object, for the templates that assemble an enemy.
// Null for the shark, whose class comes with the sea's behaviour.
struct EnemyKinds {
    static Enemy* Add(SceneObject& object, EnemyType kind);
};
