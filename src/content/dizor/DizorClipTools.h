/*
 * Gathers the shared humanoid helpers and two versions of the clip builders that accept DizorPose,
 * so clip code needs a single using directive.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/dizor/DizorPose.h"
#include "content/humanoid/HumanoidClipTools.h"

// Dizor's clips are written with the humanoid tools; these take his own poses.
namespace DizorClipTools {
using HumanoidClipTools::Bump;
using HumanoidClipTools::Cycle;
using HumanoidClipTools::Keys;
using HumanoidClipTools::Periodic;
using HumanoidClipTools::SteadyRootMotion;

std::shared_ptr<AnimationClip> Sampled(const std::string& name, float length, bool loop, int samples,
                                       const std::function<DizorPose(float)>& pose);
// Keys pair a time with a pose; the action clips give them in rising time, with equal first and
// last poses when looping.
std::shared_ptr<AnimationClip> Keyed(const std::string& name, bool loop,
                                     const std::vector<std::pair<float, DizorPose>>& keys);
}  // namespace DizorClipTools
