#include "content/enemies/EnemyKinds.h"

#include "content/enemies/EnemyBody.h"

namespace {
using BodyFn = const EnemyBody& (*)();

// One row per kind, in the order of EnemyType; a kind whose content is still missing keeps a null
// row.
constexpr BodyFn kBodies[EnemyTypeCount] = {
    &CheetahBody,   // Cheetah
    &GiraffeBody,   // Giraffe
    &GorillaBody,   // Gorilla
    &HyenaBody,     // Hyena
    &RoboBody,      // Robo
    &CreatureBody,  // Creature
    &MonsterBody,   // Monster
    &ManBody,       // Man
    &TrexBody,      // Trex
    &SharkBody,     // Shark
};
}  // namespace

const EnemyBody* EnemyBodyOf(EnemyType kind) {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= EnemyTypeCount || !kBodies[i]) return nullptr;
    return &kBodies[i]();
}
