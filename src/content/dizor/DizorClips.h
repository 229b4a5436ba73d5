#pragma once

#include <memory>

#include "content/dizor/DizorPose.h"

class AnimationClip;

// Dizor's animations, built from poses. Locomotion clips carry root motion; their speeds are below.
namespace DizorClips {
using Clip = std::shared_ptr<AnimationClip>;

inline constexpr float kWalkSpeed = 1.4f;
inline constexpr float kRunSpeed = 4.0f;
inline constexpr float kBackSpeed = 1.1f;
inline constexpr float kStrafeSpeed = 1.0f;

Clip Idle();
Clip Walk();
Clip Run();
Clip WalkBack();
// Sideways to his right; the left one is its mirror.
Clip Strafe(bool right);
// Forward (or back) and to one side at 45 degrees, hips turned toward the way he goes.
Clip Diagonal(bool right, bool back);
Clip Fall();

Clip Damage();
Clip Take();
Clip Throw();
Clip Hit();
Clip Kick();
// Upper body pointing a held arm at an elevation of `aimAngle` (10 is level, 60 up, -40 down).
Clip Aim(float aimAngle, bool bothHands);
// A fire arm carried low while it is not aimed.
Clip Ready(bool bothHands);

Clip GetUpFromBack();
Clip GetUpFromFront();
// The first frames of the get-ups: lying on the back (head toward -z) and face down (head toward +z),
// the hips at Dizor's origin.
DizorPose LyingOnBack();
DizorPose LyingOnFront();
// Sitting on a seat at Dizor's origin, hands forward on handlebars or a wheel.
DizorPose Seated();
}  // namespace DizorClips
