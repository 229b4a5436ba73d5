#include "animation/Skeleton.h"
#include "content/dizor/DizorBody.h"
#include "content/dizor/DizorMeshes.h"
#include "content/dizor/DizorSkeleton.h"
#include "game/core/GameLayers.h"
#include "physics/BoxCollider.h"
#include "physics/Ragdoll.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
using Shape = RagdollBone::Shape;

RagdollBone Piece(const char* name, const char* parent, const char* tip, Shape shape, float mass,
                  float swing1, float swing2, float twist) {
    RagdollBone b;
    b.name = name;
    b.parent = parent ? parent : "";
    b.tip = tip ? tip : "";
    b.shape = shape;
    b.mass = mass;
    b.swingSpan1 = swing1;
    b.swingSpan2 = swing2;
    b.twistSpan = twist;
    return b;
}

// Heavier in the middle, so that the limbs trail the trunk; joints loose at the shoulders and hips,
// tight along the spine and at the elbows and knees.
RagdollDescription Description() {
    RagdollDescription d;
    RagdollBone pelvis = Piece("Root_M", nullptr, nullptr, Shape::Box, 10.0f, 0, 0, 0);
    pelvis.length = 0.0f;
    pelvis.boxSize = Vec3(0.33f, 0.2f, 0.21f);
    d.bones.push_back(pelvis);
    RagdollBone belly = Piece("Spine1_M", "Root_M", "Chest_M", Shape::Box, 8.0f, 20, 20, 15);
    belly.boxSize = Vec3(0.34f, 0.18f, 0.21f);
    d.bones.push_back(belly);
    RagdollBone chest = Piece("Chest_M", "Spine1_M", "Neck_M", Shape::Box, 12.0f, 20, 20, 15);
    chest.boxSize = Vec3(0.42f, 0.24f, 0.24f);
    d.bones.push_back(chest);
    RagdollBone head = Piece("Head_M", "Chest_M", "HeadEnd_M", Shape::Sphere, 5.0f, 35, 35, 30);
    head.radius = 0.14f;
    d.bones.push_back(head);
    for (const char* s : {"_R", "_L"}) {
        const std::string side = s;
        auto name = [&](const char* bone) { return std::string(bone) + side; };
        RagdollBone upper = Piece("", "Chest_M", nullptr, Shape::Capsule, 2.5f, 80, 80, 45);
        upper.name = name("Shoulder");
        upper.tip = name("Elbow");
        upper.radius = 0.06f;
        RagdollBone fore = Piece("", nullptr, nullptr, Shape::Capsule, 2.0f, 75, 20, 15);
        fore.name = name("Elbow");
        fore.parent = upper.name;
        fore.length = -0.37f;  // the hand too
        fore.radius = 0.05f;
        RagdollBone thigh = Piece("", "Root_M", nullptr, Shape::Capsule, 7.0f, 60, 40, 20);
        thigh.name = name("Hip");
        thigh.tip = name("Knee");
        thigh.radius = 0.08f;
        RagdollBone shin = Piece("", nullptr, nullptr, Shape::Capsule, 4.0f, 70, 15, 10);
        shin.name = name("Knee");
        shin.parent = thigh.name;
        shin.tip = name("Ankle");
        shin.radius = 0.065f;
        RagdollBone foot = Piece("", nullptr, nullptr, Shape::Box, 1.0f, 30, 20, 10);
        foot.name = name("Ankle");
        foot.parent = shin.name;
        foot.length = -0.08f;
        foot.boxSize = Vec3(0.11f, 0.08f, 0.26f);
        for (const RagdollBone& b : {upper, fore, thigh, shin, foot})
            d.bones.push_back(b);
    }
    return d;
}

void AddPieces(SceneObject& root) {
    for (const DizorMeshes::Part& part : DizorMeshes::Parts()) {
        SceneObject* bone = root.FindDeep(DizorSkeleton::Bones()[part.bone].name, true);
        if (!bone) continue;
        SceneObject& piece = bone->CreateChild(bone->name + "_Mesh");
        piece.AddComponent<MeshRenderer>(part.mesh, DizorMaterial());
    }
}

void AddMarkers(SceneObject& root) {
    SceneObject* chest = root.FindDeep("Chest_M", true);
    chest->CreateChild("Front").transform().SetLocalPosition(Vec3(0, 0.12f, 0.2f));
    chest->CreateChild("Back").transform().SetLocalPosition(Vec3(0, 0.12f, -0.2f));
}

void FitFeet(SceneObject& root) {
    for (const char* name : {"Ankle_R", "Ankle_L"}) {
        SceneObject* foot = root.FindDeep(name, true);
        if (auto* box = foot ? foot->GetComponent<BoxCollider>() : nullptr)
            box->SetCenter(Vec3(0, -0.045f, 0.06f));
    }
}

void BuildRagdoll(SceneObject& root) {
    DizorSkeleton::Build(root);
    Ragdoll::Build(root, Description());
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
