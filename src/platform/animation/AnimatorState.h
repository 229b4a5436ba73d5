#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/AnimatorStateTransition.h"
#include "animation/BlendTree.h"
#include "animation/StateMachineBehaviour.h"

// A state of a layer: it plays one clip or a blend tree, and lists its ways out.
class AnimatorState {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    AnimatorState(int stateIndex, std::string stateName) : index(stateIndex), name(std::move(stateName)) {}

    const int index;
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::optional<BlendTree> blendTree;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<BehaviourFactory> behaviours;

    AnimatorStateTransition& AddTransition(const AnimatorState& to) {
        transitions.push_back(AnimatorStateTransition{});
        transitions.back().destination = to.index;
        return transitions.back();
    }

    // Every animator playing this state gets its own T, made from these arguments.
    template <class T, class... Args>
    void AddStateMachineBehaviour(Args... args) {
        behaviours.push_back([args...] { return std::make_unique<T>(args...); });
    }
};
