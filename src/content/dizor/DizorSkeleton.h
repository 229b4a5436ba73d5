#pragma once

#include <string>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"

class SceneObject;

// Dizor's bones: names, parents and rest pose (local to the parent; the root bone local to Dizor's
// object, whose origin is on the ground between his feet, facing +z). The animated body, the rag doll
// and the lying poses all build this same hierarchy, so poses copy between them bone by bone.
namespace DizorSkeleton {
struct Bone {
    std::string name;
    int parent = -1;
    Vec3 offset;
    Quat rest;
};

// Parents before children; index 0 is "Root_M".
const std::vector<Bone>& Bones();
int IndexOf(const std::string& name);
// The path of names from Dizor's object down to the bone ("Root_M/Spine1_M/Chest_M").
std::string PathOf(int bone);

// Builds the bones at rest under `parent`, returning the root bone.
SceneObject& Build(SceneObject& parent);

// Each bone's pose relative to Dizor's object, from local rotations (and a root position) per bone,
// without scene objects: clips use it to keep the feet on the ground.
struct WorldPose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
};
WorldPose Evaluate(const std::vector<Quat>& localRotations, const Vec3& rootPosition);

inline constexpr float kHeight = 1.8f;
inline constexpr const char* kRoot = "Root_M";
inline constexpr const char* kHeadEnd = "HeadEnd_M";
inline constexpr const char* kRightHand = "RightHandPos";
inline constexpr const char* kLeftHand = "LeftHandPos";
}  // namespace DizorSkeleton
