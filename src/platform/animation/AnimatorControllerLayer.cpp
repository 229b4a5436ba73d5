/*
 * Builds up a layer's states and any-state transitions, and finds states by name. A state's index
 * is its place in `states` and transitions store that index, so states must not be reordered or
 * removed once linked.
 */
#include "animation/AnimatorControllerLayer.h"

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName,
                                                 std::shared_ptr<const AnimationClip> clip) {
    states.push_back(std::make_unique<AnimatorState>(static_cast<int>(states.size()), std::move(stateName)));
    states.back()->clip = std::move(clip);
    return *states.back();
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, BlendTree tree) {
    states.push_back(std::make_unique<AnimatorState>(static_cast<int>(states.size()), std::move(stateName)));
    states.back()->blendTree = std::move(tree);
    return *states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const AnimatorState& to) {
    anyStateTransitions.push_back(AnimatorStateTransition{});
    // The returned reference points into a vector: finish setting it up before adding another.
    anyStateTransitions.back().destination = to.index;
    return anyStateTransitions.back();
}

AnimatorState* AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s->name == stateName) return s.get();
    return nullptr;
}
