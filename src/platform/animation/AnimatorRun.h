/*
 * Holds an Animator's working data: for each layer the state playing and the one blending in, plus
 * pending events, root motion sums and IK goals. StepLayer moves the play heads and gathers events
 * and motion; SamplePose reads the same play heads to mix the bones.
 */
#pragma once

// Internal to the animation folder: what an Animator keeps between frames.

#include <memory>
#include <vector>

#include "animation/Animator.h"
#include "animation/AnimatorBinding.h"
#include "scene/Ref.h"

class Renderer;

struct WeightedClip {
    // Borrowed from the controller's state or blend tree, so it is valid only while that lives.
    const AnimationClip* clip;
    float weight;
};

// One state playing on a layer: its play head in normalized time and this frame's clip weights.
struct StatePlay {
    // -1 means no state is playing.
    int state = -1;
    float time = 0.0f;
    // With `time`, bounds the span of the last step, from which events and root motion are taken.
    float prevTime = 0.0f;
    // Just entered: an event exactly at the start time still counts on its first step.
    bool fresh = true;
    // Seconds per unit of normalized time; Motion keeps it above zero because AdvanceState divides
    // by it.
    float length = 1.0f;
    std::vector<WeightedClip> clips;
};

struct LayerRun {
    StatePlay current;
    StatePlay next;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    // Indexed by state, then by behaviour.
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;

    bool InTransition() const { return next.state >= 0; }
    float TransitionWeight() const {
        if (!InTransition()) return 0.0f;
        // 0.1 s into a 0.4 s blend gives 0.25. A zero duration counts as complete, which also
        // avoids the division.
        return transitionDuration > 0.0f ? Mathf::Clamp01(transitionElapsed / transitionDuration) : 1.0f;
    }
};

struct IKGoalState {
    Ref<SceneObject> upper, middle, end;
    Vec3 bendHint = Vec3::back();
    Vec3 position;
    Quat rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

struct IKRestore {
    Ref<SceneObject> bone;
    Quat localRotation;
};

bool StateLoops(const AnimatorState& s);
AnimatorStateInfo MakeInfo(const AnimatorControllerLayer& def, const StatePlay& p, int layer);

struct Animator::Impl {
    AnimatorBinding binding;
    std::vector<LayerRun> layers;
    std::vector<AnimationEvent> pendingEvents;
    std::vector<float> blendScratch;
    std::vector<Ref<Renderer>> renderers;
    IKGoalState goals[kAvatarIKGoalCount];
    std::vector<IKRestore> ikRestore;
    Vec3 rootPosition;
    // Starts at all zeros, not identity, because weighted quaternions are added into it.
    Quat rootRotationSum{0, 0, 0, 0};
    float rootWeight = 0.0f;
    bool evaluating = false;
    bool hasPendingController = false;
    std::shared_ptr<const AnimatorController> pendingController;

    void Bind(Animator& a);
    void Motion(const Animator& a, const AnimatorState& s, StatePlay& p);
    void AdvanceState(const Animator& a, const AnimatorControllerLayer& def, StatePlay& p, float dt);
    void Collect(int layer, const StatePlay& p, float weight);
    void StepLayer(Animator& a, int layer, float dt);
    const AnimatorStateTransition* FindTransition(const Animator& a, int layer) const;
    void StartTransition(Animator& a, int layer, const AnimatorStateTransition& t);
    void FinishTransition(Animator& a, int layer);
    void Notify(Animator& a, int layer, const StatePlay& p, int which);
    void SamplePose(const Animator& a);
    void RestoreIK();
    void SolveIK();
};
