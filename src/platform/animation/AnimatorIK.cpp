/*
 * Stores a target for each limb and bends three-bone chains toward it. The setters only fill the
 * goal's slot; SolveIK later turns the slots into bone rotations, saving each local rotation it is
 * about to change, and RestoreIK puts those back. RestoreIK must run before the next SolveIK, or
 * the saved rotations would already contain IK.
 */
#include "animation/AnimatorRun.h"
#include "animation/TwoBoneIK.h"
#include "scene/SceneObject.h"

void Animator::SetIKChain(AvatarIKGoal goal, SceneObject& upper, SceneObject& middle, SceneObject& end,
                          const Vec3& bendHint) {
    IKGoalState& g = state->goals[static_cast<int>(goal)];
    g.upper = Ref<SceneObject>(upper);
    g.middle = Ref<SceneObject>(middle);
    g.end = Ref<SceneObject>(end);
    g.bendHint = bendHint;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
    state->goals[static_cast<int>(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
    state->goals[static_cast<int>(goal)].rotation = rotation;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    state->goals[static_cast<int>(goal)].positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    state->goals[static_cast<int>(goal)].rotationWeight = Mathf::Clamp01(weight);
}

void Animator::Impl::RestoreIK() {
    // Undo last frame's IK so that bones no clip animates do not drift further each frame.
    for (const IKRestore& r : ikRestore)
        if (r.bone) r.bone->transform().SetLocalRotation(r.localRotation);
    // Emptied so that an old rotation is not written over a later pose.
    ikRestore.clear();
}

void Animator::Impl::SolveIK() {
    for (IKGoalState& g : goals) {
        if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) continue;
        if (!g.upper || !g.middle || !g.end) continue;
        // Saved before Solve and Orient, while the bones still hold the animated pose.
        for (const Ref<SceneObject>& bone : {g.upper, g.middle, g.end})
            ikRestore.push_back(IKRestore{bone, bone->transform().localRotation()});
        TwoBoneIK::Solve(g.upper->transform(), g.middle->transform(), g.end->transform(), g.position,
                         g.positionWeight, g.bendHint);
        // Orientation comes last, because turning the parent bones would carry the end bone along.
        TwoBoneIK::Orient(g.end->transform(), g.rotation, g.rotationWeight);
    }
}
