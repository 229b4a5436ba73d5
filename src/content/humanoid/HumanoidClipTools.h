#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/AnimationClip.h"
#include "content/humanoid/HumanoidPose.h"

// Helpers for writing a humanoid's clips: sampled functions of the cycle phase, smooth curves through
// key values, and smooth paths through key poses.
namespace HumanoidClipTools {
using Keys = std::vector<std::pair<float, float>>;
using PoseKeys = std::vector<std::pair<float, HumanoidPose>>;

// A Gaussian bump centred on phase `c` (width `w`), wrapping around the cycle.
float Bump(float phase, float c, float w);
// Through the (phase, value) keys with eased segments, wrapping from the last key to the first.
float Periodic(float phase, const Keys& keys);
inline float Cycle(float phase) {
    return std::cos(phase * 6.2831853f);
}

// Keys `samples` + 1 poses of `pose(phase)` spread over `length` seconds.
std::shared_ptr<AnimationClip> Sampled(const std::string& name, float length, bool loop, int samples,
                                       const std::function<HumanoidPose(float)>& pose);
// A path through key poses at the given seconds, eased through each (Catmull-Rom), sampled at 30 Hz.
std::shared_ptr<AnimationClip> Keyed(const std::string& name, bool loop, const PoseKeys& keys);
// Straight travel of `velocity` (units per second, the body's own space) over the clip.
void SteadyRootMotion(AnimationClip& clip, const Vec3& velocity);
}  // namespace HumanoidClipTools
