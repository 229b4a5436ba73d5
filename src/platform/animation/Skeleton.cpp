/*
 * Lists, finds and names objects in a bone hierarchy, computes bind poses and copies poses between
 * hierarchies by name. The object pointers it returns are borrowed from the hierarchy.
 */
#include "animation/Skeleton.h"

#include <cstring>

#include "geometry/Mesh.h"
#include "scene/SceneObject.h"

namespace {
void CollectInto(SceneObject& o, std::vector<SceneObject*>& out) {
    // Parents come before their children, so the root is entry 0.
    out.push_back(&o);
    for (const auto& child : o.Children())
        CollectInto(*child, out);
}
}  // namespace

std::vector<SceneObject*> Skeleton::Collect(SceneObject& root) {
    std::vector<SceneObject*> out;
    CollectInto(root, out);
    return out;
}

SceneObject* Skeleton::FindBone(SceneObject& root, std::string_view pathOrName) {
    if (Transform* t = root.transform().Find(pathOrName)) return &t->sceneObject();
    // When the path does not resolve, only its last part is searched for: "Hips/Spine/Head"
    // becomes "Head".
    size_t slash = pathOrName.rfind('/');
    std::string_view name = slash == std::string_view::npos ? pathOrName : pathOrName.substr(slash + 1);
    return root.FindDeep(name, true);
}

std::string Skeleton::PathOf(const SceneObject& root, const SceneObject& bone) {
    std::string path;
    for (const SceneObject* o = &bone; o; o = o->Parent()) {
        // The root's own name is left out. An empty result means either the root itself or a bone
        // that is not below it.
        if (o == &root) return path;
        path = path.empty() ? o->name : o->name + "/" + path;
    }
    return {};
}

void Skeleton::ComputeBindPoses(Mesh& mesh, const std::vector<Ref<SceneObject>>& bones,
                                const Transform& meshSpace) {
    mesh.bindPoses.clear();
    const Mat4& meshToWorld = meshSpace.localToWorldMatrix();
    for (const Ref<SceneObject>& bone : bones) {
        // Read right to left: mesh space to world, then into the bone's space. A missing bone gets
        // identity so that later entries keep their index.
        Mat4 m = bone ? bone->transform().worldToLocalMatrix() * meshToWorld : Mat4::Identity();
        mesh.bindPoses.push_back(FromMat4(m));
    }
    mesh.MarkChanged();
}

void Skeleton::CopyPose(SceneObject& from, SceneObject& to) {
    for (const auto& child : to.Children()) {
        SceneObject* source = nullptr;
        // The search runs on after a match, so the last of several equal names is used.
        for (const auto& candidate : from.Children())
            if (candidate->name == child->name) source = candidate.get();
        // Without a match the whole branch below keeps its pose.
        if (!source) continue;
        // Only position and rotation are copied, not scale, and the two top objects are left as
        // they are.
        child->transform().SetLocalPosition(source->transform().localPosition());
        child->transform().SetLocalRotation(source->transform().localRotation());
        CopyPose(*source, *child);
    }
}

Mat4 Skeleton::ToMat4(const std::array<float, 16>& a) {
    Mat4 m;
    // Copies the floats in memory order without transposing, so FromMat4 reverses it exactly.
    std::memcpy(&m.m[0][0], a.data(), sizeof(float) * 16);
    return m;
}

std::array<float, 16> Skeleton::FromMat4(const Mat4& m) {
    std::array<float, 16> a;
    std::memcpy(a.data(), &m.m[0][0], sizeof(float) * 16);
    return a;
}
