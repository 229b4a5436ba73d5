#pragma once

#include <memory>

#include "scene/Ref.h"
#include "scene/Template.h"

class Animator;
struct DizorPose;
class Material;
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;

// Dizor's body for the main scene and the gallery. He is about 1.8 units tall, his object's origin on
// the ground between his feet, facing +z. His bones are scene objects named as the game looks for
// them: "Root_M" (hips, a direct child of his object), "Spine1_M", "Chest_M", "Neck_M", "Head_M",
// "HeadEnd_M" (head tip), "Shoulder_R/L", "Elbow_R/L", "Wrist_R/L", "Hip_R/L", "Knee_R/L",
// "Ankle_R/L", "Toes_R/L", and the hand slots "RightHandPos" (where a held arm goes) and
// "LeftHandPos" (where the left hand rests). Both hand slots and both wrists look along the fist
// (+z out of the hand, +y toward the thumb): an arm taken into the right hand points where the fist
// points, so in the aiming pose its forward is Dizor's forward.
struct DizorBodyParts {
    Ref<SceneObject> rootBone;
    Ref<Transform> rightHandPos;
    Ref<Transform> leftHandPos;
    Ref<Transform> headEnd;
    // The one skinned mesh of his visible body (on the child "Body"), every piece rigid on its bone.
    Ref<SkinnedMeshRenderer> skin;
    // On `dizor` itself: his controller (DizorAnimator.h), root motion on, IK chains on both arms.
    Ref<Animator> animator;
};

// Builds the animated body on `dizor`. His character collider is the caller's: a capsule of radius
// 0.3 and height 1.8 centred at (0, 0.9, 0) fits him.
DizorBodyParts BuildDizorBody(SceneObject& dizor);

// "RagPref": the rag doll, the same bone hierarchy and pieces with a rigid body, a collider and a
// cone-twist joint per bone, on the "Ragdoll" layer, with the markers "Front" (on his chest) and
// "Back" (between his shoulder blades).
Template DizorRagPref();

// A hidden copy of the skeleton named "FFpose" (lying face down, head toward +z) or "FBpose" (lying on
// the back, head toward -z) under `dizor`, posed as the first frame of the matching get-up. Its root
// bone is its child "Root_M".
SceneObject& BuildLyingPose(SceneObject& dizor, bool faceDown);

// "RidingDizor": Dizor seated, one plain mesh, under `parent`; its origin is the seat under his hips.
SceneObject& BuildRidingDizor(SceneObject& parent);
// The same with a figure of him posed for one vehicle (from PosedDizorMesh).
SceneObject& BuildRidingDizor(SceneObject& parent, const std::shared_ptr<Mesh>& figure);
// Dizor in one pose as one plain mesh, his object's origin at the origin.
std::shared_ptr<Mesh> PosedDizorMesh(const DizorPose& pose);

// The material every piece of him is drawn with (vertex colours).
std::shared_ptr<Material> DizorMaterial();
