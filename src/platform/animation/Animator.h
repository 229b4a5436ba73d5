#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "animation/AnimationEvent.h"
#include "animation/AnimatorController.h"
#include "animation/AnimatorCullingMode.h"
#include "animation/AnimatorStateInfo.h"
#include "animation/AvatarIKGoal.h"
#include "animation/StateMachineBehaviour.h"
#include "math/Bounds.h"
#include "scene/Component.h"

// Plays an AnimatorController on the bones below its object. Each frame, in the animation pass:
// the layers' state machines advance (state behaviours told of entries and exits), the pose is
// blended and written to the bones, root motion moves the object when switched on (through its
// character collider when it has one, so that walls stop a walking character), clip events
// reach the object's components, and the inverse-kinematics pass runs for layers that ask for it.
class Animator : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> c);
    ~Animator() override;

    bool applyRootMotion = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    float speed = 1.0f;
    // When set, it tells whether the character counts as seen, in place of the cameras: for a
    // model that is not drawn itself but posed for others to show.
    std::function<bool()> seenWhen;
    // Where the character is, in its own space, for culling when it has no renderers below it.
    Bounds localBounds{Vec3(0, 1, 0), Vec3(2, 2, 2)};

    // Starts over: parameters at their defaults, every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller; }
    // True once it has bound its bones and played its first frame.
    bool isInitialized() const { return initialized; }

    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    int layerCount() const;
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // The limb that a hand or foot goal moves; the bones must lie below this animator's object.
    void SetIKChain(AvatarIKGoal goal, SceneObject& upper, SceneObject& middle, SceneObject& end,
                    const Vec3& bendHint = Vec3::back());
    // Goals hold for the current IK pass only: set them in OnAnimatorIK every frame.
    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);

    // The root motion of the last frame, in world space, whether applied or not.
    const Vec3& deltaPosition() const { return lastDeltaPosition; }
    const Quat& deltaRotation() const { return lastDeltaRotation; }

    // A behaviour instance of this animator (the first of type T), or nullptr.
    template <class T>
    T* GetBehaviour() const;

    // Finds the bones again, e.g. after the hierarchy below the animator changed; the pose the bones
    // hold at that moment becomes their rest pose.
    void Rebind();
    // One frame of `dt` seconds; the animation pass calls it for every active animator.
    void Advance(float dt);
    // Whether a camera sees the character now (its renderers, or `localBounds` without any).
    bool IsVisible() const;

    void OnEnable() override;

private:
    struct Impl;
    void ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& visit) const;
    void SyncWithController();
    void WarnMissing(const std::string& name) const;
    int ParameterOrWarn(const std::string& name) const;
    void ApplyRootMotion(const Vec3& localDelta, const Quat& rotationDelta);
    void RaiseEvents();
    void RunIK(int layer);
    std::vector<Ref<Component>> Receivers() const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    std::vector<float> layerWeights;
    std::unique_ptr<Impl> state;
    mutable std::unordered_set<std::string> warned;
    Vec3 lastDeltaPosition;
    Quat lastDeltaRotation;
    bool initialized = false;
    bool registered = false;
};

template <class T>
T* Animator::GetBehaviour() const {
    T* found = nullptr;
    ForEachBehaviour([&](StateMachineBehaviour& b) {
        if (!found) found = dynamic_cast<T*>(&b);
    });
    return found;
}
