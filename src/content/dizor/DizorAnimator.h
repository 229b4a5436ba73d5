#pragma once

#include <memory>

class AnimatorController;

// Dizor's animator controller, shared by every copy of his body.
//
// Parameters: floats "FB" (-1 back .. 1 forward; 0.5 walks, 1 runs) and "LR" (-1 left .. 1 right)
// drive the walking blend, whose root motion moves him; "Aim_Angle" (-40 down, 10 level, 60 up)
// pitches the aim. Bools "onGround" (true by default; false plays the fall), "Kick" (the four-kick
// loop, events AttackEvent 1..4), "Hit" (the two-swing arm attack loop, events AttackEvent 1 and 2),
// "Both" (two-handed aim). Triggers "GetDamage" (a flinch), "Take" (a reach), "Throw" (events
// ThrowEvent at the release, then OnThrow), "GetUpFB" and "GetUpFF" (the get-ups from the back and
// from the front).
//
// Layers: 0 "Base Layer" (walking, fall, kicks, get-ups; runs the IK pass), 1 "Aim Layer" (spine, arms
// and head; weight set by the game), 2 "Action Layer" (the same bones; fades itself in and out).
namespace DizorAnimator {
std::shared_ptr<const AnimatorController> Controller();

inline constexpr const char* kBaseLayer = "Base Layer";
inline constexpr const char* kAimLayer = "Aim Layer";
inline constexpr const char* kActionLayer = "Action Layer";
}  // namespace DizorAnimator
