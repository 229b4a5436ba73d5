#pragma once

#include <memory>

class AnimatorController;
struct EnemyClips;

// The controller every enemy kind plays unless it brings its own: "Move" (a float) blends idle
// (0), walk (0.2) and run (1); the trigger "Attack" plays the attack and "Hit" the hit from any
// state, each returning to moving when done. The attack and hit states carry the state behaviours
// that tell the enemy they started and ended.
std::shared_ptr<const AnimatorController> BuildEnemyController(const EnemyClips& clips);
