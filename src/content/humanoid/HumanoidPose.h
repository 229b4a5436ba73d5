#pragma once

#include <vector>

#include "content/humanoid/HumanoidRig.h"

class AnimationClip;
class SceneObject;

// One pose of a humanoid rig in anatomical terms: each bone turned from its rest pose by Euler
// angles (degrees), and the root bone's local position. Clips are keyed from poses.
struct HumanoidPose {
    explicit HumanoidPose(const HumanoidRig& rig);

    const HumanoidRig* rig;
    std::vector<Vec3> turn;
    Vec3 root;

    Vec3& Bone(const char* name);
    // Thigh forward (flex), out to the side (abduct), knee bent back, foot toes-up and toes bent up
    // (degrees, positive as named). `side` is 'R' or 'L'.
    void Leg(char side, float flex, float abduct, float knee, float footUp, float toesUp = 0.0f);
    // Arm forward (flex), out to the side (abduct), turned (twist) and elbow bent (degrees).
    void Arm(char side, float flex, float abduct, float elbow, float twist = 0.0f);
    // Both legs or both arms alike.
    void Legs(float flex, float abduct, float knee, float footUp, float toesUp = 0.0f) {
        Leg('R', flex, abduct, knee, footUp, toesUp);
        Leg('L', flex, abduct, knee, footUp, toesUp);
    }
    void Arms(float flex, float abduct, float elbow, float twist = 0.0f) {
        Arm('R', flex, abduct, elbow, twist);
        Arm('L', flex, abduct, elbow, twist);
    }
    // Hips: pitch forward, yaw to the right, roll (right hip up); spine parts lean forward, turn right.
    void Hips(float pitch, float yaw, float roll = 0.0f);
    void Spine(float lean, float yaw = 0.0f, float roll = 0.0f);
    void Head(float nod, float yaw = 0.0f);

    std::vector<Quat> LocalRotations() const;
    HumanoidRig::WorldPose World() const { return rig->Evaluate(LocalRotations(), root); }
    // Raises or lowers the root so that the lowest heel or toe of either foot touches y = 0.
    void Ground(float clearance = 0.0f);
    // The lowest point of the feet relative to the body's origin.
    float FootBottom() const;
    // The same motion on the other side of the body.
    HumanoidPose Mirrored() const;
    // Standing at ease, arms loose: where actions start and end.
    static HumanoidPose Standing(const HumanoidRig& rig);
    static HumanoidPose Lerp(const HumanoidPose& a, const HumanoidPose& b, float t);

    // Keys every bone that is not a fixed helper (head tip, hand slots) at `time`.
    void Key(AnimationClip& clip, float time) const;
    // Puts the bones below `root` (the root bone itself included) into this pose.
    void Apply(SceneObject& rootBone) const;
};
