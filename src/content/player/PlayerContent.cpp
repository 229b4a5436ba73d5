/*
 * Assembles the player object and, when a game camera is given, its follow rig. The body is built
 * first, because the controller, hand and rag doll all take references to its parts. The collider
 * comes next, since both the controller and the rag doll point to it. The components are only
 * connected here; their behaviour lives in their own classes.
 */
#include "content/player/PlayerContent.h"

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "audio/AudioSource.h"
#include "content/dizor/DizorBody.h"
#include "content/sound/Synth.h"
#include "game/core/GameLayers.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraOffset.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "navigation/NavMesh.h"
#include "physics/CharacterCollider.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

namespace {
// Where the camera sits behind the rig's centre (which is 1.7 above Dizor's feet): a little to
// the right, so that Dizor stands left of the screen's centre and the sight is free.
const Vec3 kCameraOffset{0.7f, 0.35f, -4.2f};

// The mesh and material are made inside the lambda, so building them waits until the template is
// run.
Template TrajectoryMarker() {
    return Template("Trajectory", [](SceneObject& root) {
        auto mesh = MeshBuilder().Sphere(0.12f, 8, 5, Color::Hex(0xFFD23F)).Build();
        auto material = Material::Create(Color::white(), false);
        root.AddComponent<MeshRenderer>(mesh, material).castShadows = false;
    });
}

Template TrajectoryLine() {
    return Template("TrajectoriesLine", [](SceneObject& root) {
        LineRenderer& line = root.AddComponent<LineRenderer>();
        line.startWidth = 0.06f;
        line.endWidth = 0.02f;
        line.startColor = Color::Hex(0xFFD23F, 0.9f);
        line.endColor = Color(1, 1, 1, 0.3f);
    });
}

// The hand gets the body's right hand slot, and templates rather than finished objects for the
// throw's marker and line.
void AddHand(SceneObject& dizor, const DizorBodyParts& body) {
    ArmManager& hand = dizor.AddComponent<ArmManager>();
    hand.RightHandPos = body.rightHandPos;
    hand.Trajectory = TrajectoryMarker();
    hand.TrajectoriesLine = TrajectoryLine();
}

// Connects the rag doll to the skin, collider and root bone of the live body, and builds two lying
// poses from the same object, face down and on the back. For each pose it keeps both the pose
// object and its root bone.
void AddRagDoll(SceneObject& dizor, const DizorBodyParts& body, Collider& collider) {
    RagController& rag = dizor.AddComponent<RagController>();
    rag.RagPref = DizorRagPref();
    rag.AnimSkinMeshRenderer = Ref<Renderer>(body.skin.get());
    rag.cc = Ref<Collider>(collider);
    rag.Root_M = Ref<Transform>(body.rootBone->transform());
    SceneObject& faceDown = BuildLyingPose(dizor, true);
    SceneObject& onBack = BuildLyingPose(dizor, false);
    rag.FFpose = Ref<Transform>(faceDown.transform());
    // The lookup goes by name, so it depends on the pose's root bone being called Root_M, as
    // HumanoidRig::kRoot has it.
    rag.FFposeRoot_M = Ref<Transform>(faceDown.transform().Find("Root_M"));
    rag.FBpose = Ref<Transform>(onBack.transform());
    rag.FBposeRoot_M = Ref<Transform>(onBack.transform().Find("Root_M"));
}

// The chain is CameraRig, CameraCenter, CameraOffset, SubCamera. Because the offset is a child of
// the centre, turning the centre swings the placeholder around the player at a constant distance,
// and the game camera follows from outside the chain.
void AddRig(Scene& scene, SceneObject& gameCamera) {
    SceneObject& rigObject = scene.CreateObject("CameraRig");
    rigObject.transform().SetPosition({0, 1.7f, 0});
    CameraScript& rig = rigObject.AddComponent<CameraScript>();
    SceneObject& center = rigObject.CreateChild("CameraCenter");
    rig.CameraCenter = Ref<Transform>(center.transform());
    SceneObject& offset = center.CreateChild("CameraOffset");
    offset.transform().SetLocalPosition(kCameraOffset);
    offset.AddComponent<CameraOffset>();
    // The placeholder the game camera chases; it draws nothing itself.
    Camera& placeholder = offset.CreateChild("SubCamera").AddComponent<Camera>();
    placeholder.SetEnabled(false);

    // Starts the camera where the chain ends, at (0.7, 2.05, -4.2), so it has no distance to catch
    // up at first. The offset's local position must be set before this is read.
    gameCamera.transform().SetPositionAndRotation(offset.transform().position(), Quat::identity());
    LerpCamera& follower = gameCamera.AddComponent<LerpCamera>();
    follower.SubCamera = Ref<Camera>(placeholder);
    SceneObject& target = gameCamera.CreateChild("CameraTarget");
    // A point 30 units straight ahead of the camera, which moves and turns with it as its child.
    target.transform().SetLocalPosition({0, 0, 30});
    follower.cameraTarget = Ref<Transform>(target.transform());
}
}  // namespace

SceneObject& PlayerContent::Create(Scene& scene, SceneObject* gameCamera) {
    SceneObject& dizor = scene.CreateObject("Dizor");
    dizor.layer = GameLayers::Player;
    DizorBodyParts body = BuildDizorBody(dizor);

    CharacterCollider& collider = dizor.AddComponent<CharacterCollider>();
    collider.SetRadius(0.3f);
    collider.SetHeight(1.8f);
    // Half the height of 1.8, so the collider reaches from the feet at the origin to the top of
    // the head.
    collider.SetCenter({0, 0.9f, 0});

    DizorController& controller = dizor.AddComponent<DizorController>();
    controller.characterController = Ref<Collider>(collider);
    controller.skinnedMeshRenderer = Ref<Renderer>(body.skin.get());
    AudioSource& hurt = dizor.AddComponent<AudioSource>();
    hurt.clip = Synth::Hurt();
    // Otherwise the hurt sound would play as soon as the player appears.
    hurt.playOnAwake = false;
    hurt.volume = 0.8f;
    controller.audioSource = Ref<AudioSource>(hurt);

    AddHand(dizor, body);
    AddRagDoll(dizor, body, collider);
    if (gameCamera) AddRig(scene, *gameCamera);
    // Walkable tiles are built around Dizor as he goes.
    scene.GetSystem<NavMesh>().SetFocus(&dizor);
    return dizor;
}
