/*
 * Puts Dizor together in three forms: an animated body on a skeleton, a hidden skeleton in a lying
 * pose, and a plain mesh frozen in one pose. The skeleton is built first, since the skin and the
 * IK chains both refer to its bones. Mesh, material and controller are shared between the animated
 * bodies, while each has its own bones, skin and animator.
 */
#include "content/dizor/DizorBody.h"

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/dizor/DizorAnimator.h"
#include "content/dizor/DizorClips.h"
#include "content/dizor/DizorMeshes.h"
#include "content/dizor/DizorSkeleton.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
// The name must be one the skeleton has, because the result is dereferenced at once.
SceneObject& Bone(SceneObject& rootBone, const char* name) {
    return *rootBone.FindDeep(name, true);
}

void SetArmChains(Animator& anim, SceneObject& rootBone) {
    // Elbows bend down and back when a reach straightens the arm.
    anim.SetIKChain(AvatarIKGoal::RightHand, Bone(rootBone, "Shoulder_R"), Bone(rootBone, "Elbow_R"),
                    Bone(rootBone, "Wrist_R"), Vec3(0.3f, -1.0f, -0.5f));
    // The hint mirrors the right arm's in x, so each elbow points out to its own side.
    anim.SetIKChain(AvatarIKGoal::LeftHand, Bone(rootBone, "Shoulder_L"), Bone(rootBone, "Elbow_L"),
                    Bone(rootBone, "Wrist_L"), Vec3(-0.3f, -1.0f, -0.5f));
}
}  // namespace

std::shared_ptr<Material> DizorMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create(Color::white());
        m->name = "Dizor";
        return m;
    }();
    return material;
}

DizorBodyParts BuildDizorBody(SceneObject& dizor) {
    static const std::shared_ptr<Mesh> mesh = DizorMeshes::SkinnedBody();
    SceneObject& rootBone = DizorSkeleton::Build(dizor);
    DizorBodyParts parts;
    parts.rootBone = Ref<SceneObject>(rootBone);
    parts.rightHandPos = Ref<Transform>(Bone(rootBone, DizorSkeleton::kRightHand).transform());
    parts.leftHandPos = Ref<Transform>(Bone(rootBone, DizorSkeleton::kLeftHand).transform());
    parts.headEnd = Ref<Transform>(Bone(rootBone, DizorSkeleton::kHeadEnd).transform());

    SceneObject& body = dizor.CreateChild("Body");
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.sharedMaterial = DizorMaterial();
    skin.rootBone = Ref<SceneObject>(rootBone);
    // Bones are listed in the order of DizorSkeleton::Bones(); the mesh's bone indices must count
    // in that same order, or pieces would follow the wrong bones.
    for (const auto& b : DizorSkeleton::Bones())
        skin.bones.push_back(Ref<SceneObject>(Bone(rootBone, b.name.c_str())));
    parts.skin = Ref<SkinnedMeshRenderer>(skin);

    auto& anim = dizor.AddComponent<Animator>(DizorAnimator::Controller());
    // Lets the clips' root motion move his object.
    anim.applyRootMotion = true;
    SetArmChains(anim, rootBone);
    parts.animator = Ref<Animator>(anim);
    return parts;
}

SceneObject& BuildLyingPose(SceneObject& dizor, bool faceDown) {
    SceneObject& pose = dizor.CreateChild(faceDown ? "FFpose" : "FBpose");
    // These bones carry the same names as those of the animated body under `dizor`, so look them
    // up from this root and not from `dizor`.
    SceneObject& rootBone = DizorSkeleton::Build(pose);
    (faceDown ? DizorClips::LyingOnFront() : DizorClips::LyingOnBack()).Apply(rootBone);
    pose.SetActive(false);
    return pose;
}

std::shared_ptr<Mesh> PosedDizorMesh(const DizorPose& pose) {
    // The pose is worked out as numbers alone, without creating scene objects. Each piece is then
    // placed by the position and rotation of its one bone and merged into a single mesh, which can
    // no longer be animated.
    const DizorSkeleton::WorldPose w = DizorSkeleton::Evaluate(pose.LocalRotations(), pose.root);
    MeshBuilder all;
    for (const DizorMeshes::Part& part : DizorMeshes::Parts())
        all.Append(*part.mesh, Mat4::TRS(w.position[part.bone], w.rotation[part.bone], Vec3::one()));
    return all.Build();
}

SceneObject& BuildRidingDizor(SceneObject& parent) {
    // Posed and merged on the first call only; later riders share the mesh.
    static const std::shared_ptr<Mesh> seated = PosedDizorMesh(DizorClips::Seated());
    return BuildRidingDizor(parent, seated);
}

// Takes a ready mesh so that the caller can pose it once and use it for many riders.
SceneObject& BuildRidingDizor(SceneObject& parent, const std::shared_ptr<Mesh>& seated) {
    SceneObject& riding = parent.CreateChild("RidingDizor");
    riding.AddComponent<MeshRenderer>(seated, DizorMaterial());
    return riding;
}
