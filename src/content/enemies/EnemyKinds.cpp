#include "content/enemies/EnemyKinds.h"

#include "content/enemies/EnemyBody.h"

namespace {
using BodyFn = const EnemyBody& (*)();

// One row per land kind; a kind whose content is still missing keeps a null row.
BodyFn BodyFunction(EnemyType kind) {
    switch (kind) {
        case EnemyType::Cheetah:
            return nullptr;
        case EnemyType::Giraffe:
            return nullptr;
        case EnemyType::Hyena:
            return nullptr;
        case EnemyType::Trex:
            return nullptr;
        case EnemyType::Gorilla:
            return GorillaBody;
        case EnemyType::Robo:
            return RoboBody;
        case EnemyType::Creature:
            return CreatureBody;
        case EnemyType::Monster:
            return MonsterBody;
        case EnemyType::Man:
            return ManBody;
        case EnemyType::Shark:
            return nullptr;
    }
    return nullptr;
}
}  // namespace

const EnemyBody* EnemyBodyOf(EnemyType kind) {
    const BodyFn fn = BodyFunction(kind);
    return fn ? &fn() : nullptr;
}
