#include "animation/AnimationSystem.h"

#include <algorithm>

#include "animation/Animator.h"

void AnimationSystem::Register(Animator& animator) {
    animators.push_back(Ref<Animator>(animator));
}

void AnimationSystem::OnAnimationPass(Scene&, float dt) {
    // Handlers may add animators while this runs; those start next frame.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i].get();
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(animators, [](const Ref<Animator>& r) { return !r; });
}
