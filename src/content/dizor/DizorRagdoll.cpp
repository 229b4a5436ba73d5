/*
 * Defines the template of the rag doll: bones first, then the physics on them, then mesh pieces
 * and chest markers as children. The later steps find bones by name, so DizorSkeleton::Build must
 * run before them, and the layer and drag are set at the end, once the objects and bodies exist.
 */
#include "animation/Skeleton.h"
#include "content/dizor/DizorBody.h"
#include "content/dizor/DizorMeshes.h"
#include "content/dizor/DizorSkeleton.h"
#include "content/humanoid/HumanoidRagdoll.h"
#include "game/core/GameLayers.h"
#include "physics/BoxCollider.h"
#include "physics/Ragdoll.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
void AddPieces(SceneObject& root) {
    for (const DizorMeshes::Part& part : DizorMeshes::Parts()) {
        SceneObject* bone = root.FindDeep(DizorSkeleton::Bones()[part.bone].name, true);
        if (!bone) continue;
        // The piece hangs under the bone with no offset, since its mesh is already in the bone's
        // space.
        SceneObject& piece = bone->CreateChild(bone->name + "_Mesh");
        piece.AddComponent<MeshRenderer>(part.mesh, DizorMaterial());
    }
}

void AddMarkers(SceneObject& root) {
    SceneObject* chest = root.FindDeep("Chest_M", true);
    chest->CreateChild("Front").transform().SetLocalPosition(Vec3(0, 0.12f, 0.2f));
    chest->CreateChild("Back").transform().SetLocalPosition(Vec3(0, 0.12f, -0.2f));
}

// Shifts the foot boxes that Ragdoll::Build has made, so it must run after it; a foot without a
// box is left as it is.
void FitFeet(SceneObject& root) {
    for (const char* name : {"Ankle_R", "Ankle_L"}) {
        SceneObject* foot = root.FindDeep(name, true);
        if (auto* box = foot ? foot->GetComponent<BoxCollider>() : nullptr)
            box->SetCenter(Vec3(0, -0.045f, 0.06f));
    }
}

void BuildRagdoll(SceneObject& root) {
    DizorSkeleton::Build(root);
    Ragdoll::Build(root, HumanoidRagdoll(HumanoidRagdollShape()));
    FitFeet(root);
    AddPieces(root);
    AddMarkers(root);
    const int layer = GameLayers::Ragdoll;
    for (SceneObject* o : Skeleton::Collect(root)) {
        o->layer = layer;
        if (auto* body = o->GetComponent<RigidBody>()) body->SetDrag(0.1f);
    }
}
}  // namespace

Template DizorRagPref() {
    static const Template ragPref("RagPref", BuildRagdoll);
    return ragPref;
}
