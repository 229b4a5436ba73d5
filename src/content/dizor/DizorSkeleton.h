#pragma once

#include <string>
#include <vector>

#include "content/humanoid/HumanoidRig.h"

class SceneObject;

// Dizor's bones: the humanoid rig at his own proportions (his object's origin on the ground between
// his feet, facing +z). The animated body, the rag doll and the lying poses all build this same
// hierarchy, so poses copy between them bone by bone.
namespace DizorSkeleton {
using Bone = HumanoidRig::Bone;
using WorldPose = HumanoidRig::WorldPose;

const HumanoidRig& Rig();

// Parents before children; index 0 is "Root_M".
const std::vector<Bone>& Bones();
int IndexOf(const std::string& name);
// The path of names from Dizor's object down to the bone ("Root_M/Spine1_M/Chest_M").
std::string PathOf(int bone);

// Builds the bones at rest under `parent`, returning the root bone.
SceneObject& Build(SceneObject& parent);

// Each bone's pose relative to Dizor's object, from local rotations (and a root position) per bone,
// without scene objects: clips use it to keep the feet on the ground.
WorldPose Evaluate(const std::vector<Quat>& localRotations, const Vec3& rootPosition);

inline constexpr float kHeight = 1.8f;
inline constexpr const char* kRoot = HumanoidRig::kRoot;
inline constexpr const char* kHeadEnd = HumanoidRig::kHeadEnd;
inline constexpr const char* kRightHand = HumanoidRig::kRightHand;
inline constexpr const char* kLeftHand = HumanoidRig::kLeftHand;
}  // namespace DizorSkeleton
