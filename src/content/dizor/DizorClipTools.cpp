/*
 * Passes Dizor's poses on to the humanoid clip tools, which work with HumanoidPose.
 */
#include "content/dizor/DizorClipTools.h"

namespace DizorClipTools {
std::shared_ptr<AnimationClip> Sampled(const std::string& name, float length, bool loop, int samples,
                                       const std::function<DizorPose(float)>& pose) {
    // Holds `pose` by reference, so it may be used only while this call runs.
    return HumanoidClipTools::Sampled(name, length, loop, samples,
                                      [&](float phase) -> HumanoidPose { return pose(phase); });
}

std::shared_ptr<AnimationClip> Keyed(const std::string& name, bool loop,
                                     const std::vector<std::pair<float, DizorPose>>& keys) {
    // A vector of DizorPose pairs does not convert by itself, so the keys are copied over one by
    // one.
    return HumanoidClipTools::Keyed(name, loop, HumanoidClipTools::PoseKeys(keys.begin(), keys.end()));
}
}  // namespace DizorClipTools
