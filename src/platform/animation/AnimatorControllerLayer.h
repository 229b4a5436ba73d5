#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimatorState.h"
#include "animation/AvatarMask.h"

// One state machine of a controller. Layers are applied in order, each overriding the pose below
// it on the bones of its mask, by its weight (the first layer always counts fully).
class AnimatorControllerLayer {
public:
    explicit AnimatorControllerLayer(std::string layerName) : name(std::move(layerName)) {}

    std::string name;
    float defaultWeight = 1.0f;
    AvatarMask mask;
    // Whether the animator runs the inverse-kinematics pass (OnAnimatorIK) for this layer.
    bool iKPass = false;
    int defaultState = 0;
    std::vector<std::unique_ptr<AnimatorState>> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
    AnimatorState& AddState(std::string stateName, BlendTree tree);
    AnimatorStateTransition& AddAnyStateTransition(const AnimatorState& to);
    AnimatorState* FindState(const std::string& stateName) const;
};
