#include "content/dizor/DizorPose.h"

#include <algorithm>
#include <string>

#include "animation/AnimationClip.h"
#include "content/dizor/DizorSkeleton.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
bool IsHelper(const std::string& name) {
    return name == DizorSkeleton::kHeadEnd || name == DizorSkeleton::kRightHand ||
           name == DizorSkeleton::kLeftHand;
}

std::string Mirror(const std::string& name) {
    std::string n = name;
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_R") == 0)
        n.back() = 'L';
    else if (n.size() > 2 && n.compare(n.size() - 2, 2, "_L") == 0)
        n.back() = 'R';
    else if (n == DizorSkeleton::kRightHand)
        n = DizorSkeleton::kLeftHand;
    else if (n == DizorSkeleton::kLeftHand)
        n = DizorSkeleton::kRightHand;
    return n;
}

int Index(const std::string& name) {
    return DizorSkeleton::IndexOf(name);
}

std::string Sided(const char* bone, char side) {
    return std::string(bone) + "_" + side;
}
}  // namespace

DizorPose::DizorPose() : turn(DizorSkeleton::Bones().size()), root(DizorSkeleton::Bones()[0].offset) {}

Vec3& DizorPose::Bone(const char* name) {
    return turn[Index(name)];
}

void DizorPose::Leg(char side, float flex, float abduct, float knee, float footUp, float toesUp) {
    const float s = side == 'R' ? 1.0f : -1.0f;
    turn[Index(Sided("Hip", side))] = Vec3(-flex, 0, abduct * s);
    turn[Index(Sided("Knee", side))] = Vec3(knee, 0, 0);
    turn[Index(Sided("Ankle", side))] = Vec3(-footUp, 0, 0);
    turn[Index(Sided("Toes", side))] = Vec3(-toesUp, 0, 0);
}

void DizorPose::Arm(char side, float flex, float abduct, float elbow, float twist) {
    const float s = side == 'R' ? 1.0f : -1.0f;
    turn[Index(Sided("Shoulder", side))] = Vec3(-flex, twist * s, abduct * s);
    turn[Index(Sided("Elbow", side))] = Vec3(-elbow, 0, 0);
}

void DizorPose::Hips(float pitch, float yaw, float roll) {
    turn[0] = Vec3(pitch, yaw, roll);
}

void DizorPose::Spine(float lean, float yaw, float roll) {
    turn[Index("Spine1_M")] = Vec3(lean * 0.5f, yaw * 0.5f, roll * 0.5f);
    turn[Index("Chest_M")] = Vec3(lean * 0.5f, yaw * 0.5f, roll * 0.5f);
}

void DizorPose::Head(float nod, float yaw) {
    turn[Index("Neck_M")] = Vec3(nod * 0.4f, yaw * 0.4f, 0);
    turn[Index("Head_M")] = Vec3(nod * 0.6f, yaw * 0.6f, 0);
}

std::vector<Quat> DizorPose::LocalRotations() const {
    const auto& bones = DizorSkeleton::Bones();
    std::vector<Quat> r(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        r[i] = (bones[i].rest * Quat::Euler(turn[i])).Normalized();
    return r;
}

float DizorPose::FootBottom() const {
    const DizorSkeleton::WorldPose w = DizorSkeleton::Evaluate(LocalRotations(), root);
    float lowest = 1e9f;
    for (char side : {'R', 'L'}) {
        const int ankle = Index(Sided("Ankle", side)), toes = Index(Sided("Toes", side));
        for (const Vec3& heel : {Vec3(0, -0.085f, -0.06f), Vec3(0, -0.085f, 0.08f)})
            lowest = std::min(lowest, (w.position[ankle] + w.rotation[ankle] * heel).y);
        for (const Vec3& tip : {Vec3(0, -0.04f, 0.075f), Vec3(0, -0.04f, 0.0f)})
            lowest = std::min(lowest, (w.position[toes] + w.rotation[toes] * tip).y);
    }
    return lowest;
}

void DizorPose::Ground(float clearance) {
    root.y += clearance - FootBottom();
}

DizorPose DizorPose::Mirrored() const {
    DizorPose m;
    const auto& bones = DizorSkeleton::Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Vec3& e = turn[i];
        m.turn[Index(Mirror(bones[i].name))] = Vec3(e.x, -e.y, -e.z);
    }
    m.root = Vec3(-root.x, root.y, root.z);
    return m;
}

DizorPose DizorPose::Lerp(const DizorPose& a, const DizorPose& b, float t) {
    DizorPose p;
    for (size_t i = 0; i < p.turn.size(); ++i)
        p.turn[i] = a.turn[i] + (b.turn[i] - a.turn[i]) * t;
    p.root = a.root + (b.root - a.root) * t;
    return p;
}

void DizorPose::Key(AnimationClip& clip, float time) const {
    const auto& bones = DizorSkeleton::Bones();
    const std::vector<Quat> rot = LocalRotations();
    for (size_t i = 0; i < bones.size(); ++i) {
        if (IsHelper(bones[i].name)) continue;
        const std::string path = DizorSkeleton::PathOf(static_cast<int>(i));
        clip.AddRotationKey(path, time, rot[i]);
        if (i == 0) clip.AddPositionKey(path, time, root);
    }
}

void DizorPose::Apply(SceneObject& rootBone) const {
    const std::vector<Quat> rot = LocalRotations();
    const auto& bones = DizorSkeleton::Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = i == 0 ? &rootBone : rootBone.FindDeep(bones[i].name, true);
        if (!bone) continue;
        bone->transform().SetLocalRotation(rot[i]);
        if (i == 0) bone->transform().SetLocalPosition(root);
    }
}

DizorPose DizorPose::Standing() {
    DizorPose p;
    p.Spine(2.0f);
    p.Arm('R', 3.0f, 7.0f, 12.0f);
    p.Arm('L', 3.0f, 7.0f, 12.0f);
    p.Leg('R', 2.0f, 3.0f, 4.0f, -2.0f);
    p.Leg('L', 2.0f, 3.0f, 4.0f, -2.0f);
    p.Ground();
    return p;
}
