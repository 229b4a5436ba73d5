#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "math/Mat4.h"
#include "scene/Ref.h"

class Mesh;
class SceneObject;
class Transform;

// Helpers for skeletons made of scene objects: one object per bone, named, parented as the limbs.
struct Skeleton {
    // The root and every bone below it, parents before children.
    static std::vector<SceneObject*> Collect(SceneObject& root);
    // A bone by path below `root` ("Hips/Spine") or, failing that, by name anywhere below it.
    static SceneObject* FindBone(SceneObject& root, std::string_view pathOrName);
    // The path of names from `root` (exclusive) down to `bone`; empty when bone is root or not below it.
    static std::string PathOf(const SceneObject& root, const SceneObject& bone);
    // Bind poses for `bones` where they stand now: each takes a point of `meshSpace` into its bone's space.
    static void ComputeBindPoses(Mesh& mesh, const std::vector<Ref<SceneObject>>& bones,
                                 const Transform& meshSpace);
    // Gives every bone below `to` the local pose of its namesake below `from`; bones without one keep theirs.
    static void CopyPose(SceneObject& from, SceneObject& to);

    static Mat4 ToMat4(const std::array<float, 16>& a);
    static std::array<float, 16> FromMat4(const Mat4& m);
};
