/*
 * Holds a body's pose as Euler turns from rest, one per rig bone, plus the root's position. The
 * setters write joint angles into turn; LocalRotations combines them with the rest rotations, and
 * World, Key and Apply work from that result. Ground shifts only the root, so it belongs after the
 * angles are set. The turns share the rig's bone order, with the root at 0.
 */
#include "content/humanoid/HumanoidPose.h"

#include <algorithm>
#include <string>

#include "animation/AnimationClip.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
std::string Mirror(const std::string& name) {
    std::string n = name;
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_R") == 0)
        n.back() = 'L';
    else if (n.size() > 2 && n.compare(n.size() - 2, 2, "_L") == 0)
        n.back() = 'R';
    else if (n == HumanoidRig::kRightHand)
        n = HumanoidRig::kLeftHand;
    else if (n == HumanoidRig::kLeftHand)
        n = HumanoidRig::kRightHand;
    return n;
}

std::string Sided(const char* bone, char side) {
    return std::string(bone) + "_" + side;
}
}  // namespace

// Keeps a pointer to the rig, which must outlive the pose. The root starts at its rest offset, at
// hip height.
HumanoidPose::HumanoidPose(const HumanoidRig& r)
    : rig(&r), turn(r.Bones().size()), root(r.Bones()[0].offset) {}

// The name has to be one of the rig's bones, since IndexOf gives -1 for others and that is no
// valid index.
Vec3& HumanoidPose::Bone(const char* name) {
    return turn[rig->IndexOf(name)];
}

void HumanoidPose::Leg(char side, float flex, float abduct, float knee, float footUp, float toesUp) {
    const float s = side == 'R' ? 1.0f : -1.0f;
    // A negative x turn swings a hanging bone forward, and s makes a positive abduct point outward
    // on both sides.
    turn[rig->IndexOf(Sided("Hip", side))] = Vec3(-flex, 0, abduct * s);
    turn[rig->IndexOf(Sided("Knee", side))] = Vec3(knee, 0, 0);
    turn[rig->IndexOf(Sided("Ankle", side))] = Vec3(-footUp, 0, 0);
    turn[rig->IndexOf(Sided("Toes", side))] = Vec3(-toesUp, 0, 0);
}

void HumanoidPose::Arm(char side, float flex, float abduct, float elbow, float twist) {
    const float s = side == 'R' ? 1.0f : -1.0f;
    turn[rig->IndexOf(Sided("Shoulder", side))] = Vec3(-flex, twist * s, abduct * s);
    turn[rig->IndexOf(Sided("Elbow", side))] = Vec3(-elbow, 0, 0);
}

void HumanoidPose::Hips(float pitch, float yaw, float roll) {
    turn[0] = Vec3(pitch, yaw, roll);
}

void HumanoidPose::Spine(float lean, float yaw, float roll) {
    // Chest_M hangs from Spine1_M, so the halves add up: a lean of 16 bends each by 8.
    turn[rig->IndexOf("Spine1_M")] = Vec3(lean * 0.5f, yaw * 0.5f, roll * 0.5f);
    turn[rig->IndexOf("Chest_M")] = Vec3(lean * 0.5f, yaw * 0.5f, roll * 0.5f);
}

void HumanoidPose::Head(float nod, float yaw) {
    turn[rig->IndexOf("Neck_M")] = Vec3(nod * 0.4f, yaw * 0.4f, 0);
    turn[rig->IndexOf("Head_M")] = Vec3(nod * 0.6f, yaw * 0.6f, 0);
}

std::vector<Quat> HumanoidPose::LocalRotations() const {
    const auto& bones = rig->Bones();
    std::vector<Quat> r(bones.size());
    // The turn acts in the bone's rest frame, which matters for the wrists, whose rest is not the
    // identity.
    for (size_t i = 0; i < bones.size(); ++i)
        r[i] = (bones[i].rest * Quat::Euler(turn[i])).Normalized();
    return r;
}

float HumanoidPose::FootBottom() const {
    const HumanoidRig::WorldPose w = World();
    const HumanoidRig::Proportions& p = rig->proportions();
    float lowest = 1e9f;
    for (char side : {'R', 'L'}) {
        const int ankle = rig->IndexOf(Sided("Ankle", side)), toes = rig->IndexOf(Sided("Toes", side));
        for (const Vec3& heel : {Vec3(0, -p.soleDepth, -p.heelBack), Vec3(0, -p.soleDepth, p.heelFront)})
            lowest = std::min(lowest, (w.position[ankle] + w.rotation[ankle] * heel).y);
        for (const Vec3& tip : {Vec3(0, -p.toeDepth, p.toeTip), Vec3(0, -p.toeDepth, 0.0f)})
            lowest = std::min(lowest, (w.position[toes] + w.rotation[toes] * tip).y);
    }
    return lowest;
}

void HumanoidPose::Ground(float clearance) {
    // Moving the root moves the foot points equally, so one step is enough: with no clearance, a
    // lowest point at -0.03 lifts the root by 0.03.
    root.y += clearance - FootBottom();
}

HumanoidPose HumanoidPose::Mirrored() const {
    HumanoidPose m(*rig);
    const auto& bones = rig->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Vec3& e = turn[i];
        // Reflection across the body's middle keeps pitch and flips yaw and roll: (10, 5, -3) on
        // Elbow_R becomes (10, -5, 3) on Elbow_L. Bones without a side map to themselves.
        m.turn[rig->IndexOf(Mirror(bones[i].name))] = Vec3(e.x, -e.y, -e.z);
    }
    m.root = Vec3(-root.x, root.y, root.z);
    return m;
}

// Angles blend as plain numbers, so 170 to -170 passes through 0 rather than 180. Both poses need
// the same bone list, and t is not clamped.
HumanoidPose HumanoidPose::Lerp(const HumanoidPose& a, const HumanoidPose& b, float t) {
    HumanoidPose p(*a.rig);
    for (size_t i = 0; i < p.turn.size(); ++i)
        p.turn[i] = a.turn[i] + (b.turn[i] - a.turn[i]) * t;
    p.root = a.root + (b.root - a.root) * t;
    return p;
}

void HumanoidPose::Key(AnimationClip& clip, float time) const {
    const auto& bones = rig->Bones();
    const std::vector<Quat> rot = LocalRotations();
    for (size_t i = 0; i < bones.size(); ++i) {
        if (HumanoidRig::IsHelper(bones[i].name)) continue;
        const std::string path = rig->PathOf(static_cast<int>(i));
        clip.AddRotationKey(path, time, rot[i]);
        // Only the root's position is keyed; the other bones keep their offsets from the rig.
        if (i == 0) clip.AddPositionKey(path, time, root);
    }
}

void HumanoidPose::Apply(SceneObject& rootBone) const {
    const std::vector<Quat> rot = LocalRotations();
    const auto& bones = rig->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = i == 0 ? &rootBone : rootBone.FindDeep(bones[i].name, true);
        if (!bone) continue;
        bone->transform().SetLocalRotation(rot[i]);
        if (i == 0) bone->transform().SetLocalPosition(root);
    }
}

HumanoidPose HumanoidPose::Standing(const HumanoidRig& rig) {
    HumanoidPose p(rig);
    p.Spine(2.0f);
    p.Arm('R', 3.0f, 7.0f, 12.0f);
    p.Arm('L', 3.0f, 7.0f, 12.0f);
    p.Leg('R', 2.0f, 3.0f, 4.0f, -2.0f);
    p.Leg('L', 2.0f, 3.0f, 4.0f, -2.0f);
    p.Ground();
    return p;
}
