/*
 * Spawns a batch of copies of one template, all at one point.
 */
#include "game/core/World.h"

void World::AddArm() {
    for (int i = 0; i < 50; ++i) scene().Instantiate(asarutoraifuru, Vec3(0, 0, 15), Quat::identity(), nullptr);
}
