#pragma once

#include <vector>

#include "scene/Ref.h"
#include "scene/SceneSystem.h"

class Animator;

// Runs every active, enabled animator of the scene in the frame's animation pass.
class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene&) {}

    void Register(Animator& animator);
    void OnAnimationPass(Scene& scene, float dt) override;
    size_t AnimatorCount() const { return animators.size(); }

private:
    std::vector<Ref<Animator>> animators;
};
