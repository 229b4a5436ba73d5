#pragma once

#include "game/enemies/EnemyType.h"

struct EnemyBody;

// The land kinds' bodies, each built once on first use. Four-legged kinds and the T-rex live in
// their own files beside this one; the two-legged kinds in bipeds/.
const EnemyBody& CheetahBody();
const EnemyBody& GiraffeBody();
const EnemyBody& HyenaBody();
const EnemyBody& TrexBody();
const EnemyBody& GorillaBody();
const EnemyBody& RoboBody();
const EnemyBody& CreatureBody();
const EnemyBody& MonsterBody();
const EnemyBody& ManBody();

// The body of `kind`, or none while that kind has no content (the shark, until it swims here):
// such a kind gets no template, so the catalogue never makes one.
const EnemyBody* EnemyBodyOf(EnemyType kind);
