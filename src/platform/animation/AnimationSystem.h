#pragma once

#include <vector>

#include "render/CameraSight.h"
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
    // The cameras' views, gathered once a frame for every animator that culls.
    CameraSight& Sight() { return sight; }

private:
    CameraSight sight;
    std::vector<Ref<Animator>> animators;
};
