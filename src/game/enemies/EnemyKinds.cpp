/*
 * Turns an EnemyType value into a component: a switch adds the matching Enemy subclass to the
 * object, then Add sets its Active flag from the catalogue's level-1 rows. The two must cover the
 * same kinds, so a new kind needs a case here and a row there.
 */
#include "game/enemies/EnemyKinds.h"

#include "game/enemies/Cheetah.h"
#include "game/enemies/Creature.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/Giraffe.h"
#include "game/enemies/Gorilla.h"
#include "game/enemies/Hyena.h"
#include "game/enemies/Man.h"
#include "game/enemies/Monster.h"
#include "game/enemies/Robo.h"
#include "game/enemies/Shark.h"
#include "game/enemies/Trex.h"

namespace {
Enemy* AddClass(SceneObject& object, EnemyType kind) {
    switch (kind) {
        case EnemyType::Cheetah:
            return &object.AddComponent<Cheetah>();
        case EnemyType::Giraffe:
            return &object.AddComponent<Giraffe>();
        case EnemyType::Gorilla:
            return &object.AddComponent<Gorilla>();
        case EnemyType::Hyena:
            return &object.AddComponent<Hyena>();
        case EnemyType::Robo:
            return &object.AddComponent<Robo>();
        case EnemyType::Creature:
            return &object.AddComponent<Creature>();
        case EnemyType::Monster:
            return &object.AddComponent<Monster>();
        case EnemyType::Man:
            return &object.AddComponent<Man>();
        case EnemyType::Trex:
            return &object.AddComponent<Trex>();
        case EnemyType::Shark:
            return &object.AddComponent<Shark>();
        // Reached by a number cast to EnemyType that names no kind; the object is left as it was.
        default:
            return nullptr;
    }
}
}  // namespace

Enemy* EnemyKinds::Add(SceneObject& object, EnemyType kind) {
    Enemy* enemy = AddClass(object, kind);
    // at() throws for a kind without a row. The null check keeps values outside the switch away
    // from it.
    if (enemy) enemy->Active = EnemyDefine::LevelOne().at(kind).Active;
    return enemy;
}
