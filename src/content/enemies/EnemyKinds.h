#pragma once

#include "game/enemies/EnemyType.h"

struct EnemyBody;

// The kinds' bodies, each built once on first use. Four-legged kinds, the T-rex and the shark live
// in their own files beside this one; the two-legged kinds in bipeds/.
const EnemyBody& CheetahBody();
const EnemyBody& GiraffeBody();
const EnemyBody& HyenaBody();
const EnemyBody& TrexBody();
const EnemyBody& GorillaBody();
const EnemyBody& RoboBody();
const EnemyBody& CreatureBody();
const EnemyBody& MonsterBody();
const EnemyBody& ManBody();
const EnemyBody& SharkBody();

// The body of `kind`, or none for a value outside the ten kinds.
const EnemyBody* EnemyBodyOf(EnemyType kind);
