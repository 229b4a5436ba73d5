/*
 * Builds Dizor's gallery entries as closures run on a slot. The posed and lying figures share the
 * same body builder; one is handed to GalleryPose to be brought to a moment of its animation, the
 * other has its animator switched off and its bones set by hand. The rag doll and the rider come
 * from their own game builders, with a stool modelled here for the rider.
 */
#include "content/gallery/GalleryDizor.h"

#include <algorithm>

#include "animation/Animator.h"
#include "content/dizor/DizorBody.h"
#include "content/dizor/DizorMeshes.h"
#include "content/dizor/DizorPalette.h"
#include "content/dizor/DizorSkeleton.h"
#include "content/gallery/GalleryPose.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

namespace {
SceneObject& Figure(SceneObject& slot, float yaw) {
    SceneObject& dizor = slot.CreateChild("Dizor");
    dizor.transform().SetLocalRotation(Quat::Euler(0, yaw, 0));
    return dizor;
}

// Copies every bone's local pose from one copy of the skeleton to another under `to`.
void CopyPose(SceneObject& from, SceneObject& to) {
    // Both copies are searched by the same bone path, so their hierarchies must use the same
    // names. A bone absent from either is left as it is, and scale is not copied.
    const auto& bones = DizorSkeleton::Bones();
    for (int i = 0; i < static_cast<int>(bones.size()); ++i) {
        const std::string path = DizorSkeleton::PathOf(i);
        Transform* src = from.transform().Find(path);
        Transform* dst = to.transform().Find(path);
        if (!src || !dst) continue;
        dst->SetLocalPosition(src->localPosition());
        dst->SetLocalRotation(src->localRotation());
    }
}

// The height of the lowest corner of his pieces, in the space of his object.
float LowestPoint(SceneObject& dizor) {
    // Stays at this huge value if no piece has both a bone and a mesh, so a caller needs a body
    // already built.
    float lowest = 1e9f;
    for (const DizorMeshes::Part& part : DizorMeshes::Parts()) {
        Transform* bone = dizor.transform().Find(DizorSkeleton::PathOf(part.bone));
        if (!bone || !part.mesh) continue;
        const Bounds& b = part.mesh->GetBounds();
        // The three low bits of i choose the signs of x, y and z: i = 5 gives +x, -y, +z. Box
        // corners are used instead of vertices, so the result can lie a little below the real
        // surface.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner =
                b.center + Vec3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                (i & 4) ? b.extents.z : -b.extents.z);
            lowest =
                std::min(lowest, dizor.transform().InverseTransformPoint(bone->TransformPoint(corner)).y);
        }
    }
    return lowest;
}
}  // namespace

GalleryEntry::Build GalleryDizor::Posed(std::function<void(Animator&)> setUp, float seconds, float yaw) {
    return [setUp = std::move(setUp), seconds, yaw](SceneObject& slot) {
        SceneObject& dizor = Figure(slot, yaw);
        DizorBodyParts parts = BuildDizorBody(dizor);
        // Keeps the clip from carrying him off his slot.
        parts.animator->applyRootMotion = false;
        GalleryPose& pose = dizor.AddComponent<GalleryPose>();
        pose.setUp = setUp;
        pose.seconds = seconds;
    };
}

GalleryEntry::Build GalleryDizor::Lying(bool faceDown, float yaw) {
    return [faceDown, yaw](SceneObject& slot) {
        SceneObject& dizor = Figure(slot, yaw);
        DizorBodyParts parts = BuildDizorBody(dizor);
        // Switched off so that the animator doesn't write over the bones copied next.
        parts.animator->SetEnabled(false);
        CopyPose(BuildLyingPose(dizor, faceDown), dizor);
        // Measured after the pose is copied, since the pose decides the lowest corner: one at -0.3
        // lifts him by 0.3 to touch the floor.
        dizor.transform().SetLocalPosition(Vec3(0, -LowestPoint(dizor), 0));
    };
}

GalleryEntry::Build GalleryDizor::RagDoll() {
    return [](SceneObject& slot) {
        // Dropped on his back across the view, head to the left, tipped a little so that he lands
        // on a shoulder and his limbs fall where they will.
        const Quat lying = Quat::Euler(0, 0, 25) * Quat::LookRotation(Vec3::up(), Vec3::left());
        slot.scene().Instantiate(DizorRagPref(), slot.transform().position() + Vec3(0.9f, 0.9f, 0), lying,
                                 &slot.transform());
    };
}

GalleryEntry::Build GalleryDizor::Riding(float yaw) {
    return [yaw](SceneObject& slot) {
        SceneObject& stool = slot.CreateChild("Stool");
        stool.transform().SetLocalRotation(Quat::Euler(0, yaw, 0));
        MeshBuilder b;
        b.Box({0.42f, 0.1f, 0.6f}, DizorPalette::Belt, MeshBuilder::At({0, 0.55f, 0}));
        b.Cylinder(0.07f, 0.5f, 8, DizorPalette::Sole, MeshBuilder::At({0, 0.25f, 0}));
        b.Cylinder(0.3f, 0.04f, 10, DizorPalette::Sole, MeshBuilder::At({0, 0.02f, 0}));
        stool.AddComponent<MeshRenderer>(b.Build(), DizorMaterial());
        SceneObject& seat = stool.CreateChild("Seat");
        // The cushion is 0.1 thick around 0.55, so its top is at 0.6, where the seat goes.
        seat.transform().SetLocalPosition(Vec3(0, 0.6f, 0));
        BuildRidingDizor(seat);
    };
}
