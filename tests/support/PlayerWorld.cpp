/*
 * Builds by hand the objects the player code works with and wires their references to each other,
 * all between BeginBuild and FinishLoading. The constructor keeps plain pointers to the main
 * components for tests to use; the scene owns the objects. Frames then steps the whole world.
 */
#include "support/PlayerWorld.h"

std::shared_ptr<AnimatorController> PlayerWorld::Controller() {
    auto c = std::make_shared<AnimatorController>("Dizor");
    for (const char* f : {"FB", "LR", "Aim_Angle"}) c->AddFloat(f);
    for (const char* b : {"onGround", "Both", "Hit", "Kick"}) c->AddBool(b);
    for (const char* t : {"GetDamage", "Take", "Throw", "GetUpFB", "GetUpFF"}) c->AddTrigger(t);
    // One empty clip serves both states: tests need the layers and states to exist, not any
    // motion.
    auto idle = std::make_shared<AnimationClip>();
    c->AddLayer("Base").AddState("Idle", idle);
    c->AddLayer("Aim Layer").AddState("Aim", idle);
    return c;
}

Template PlayerWorld::RagTemplate() {
    // The lambda builds the children under whatever root it is given, so each instance gets its
    // own bones.
    return Template("RagPref", [](SceneObject& root) {
        SceneObject& hips = root.CreateChild("Root_M");
        // The same bone name and height as the living Dizor's hips below.
        hips.transform().SetLocalPosition({0, 0.9f, 0});
        hips.AddComponent<RigidBody>().SetMass(10);
        hips.AddComponent<BoxCollider>(Vec3(0.4f, 0.3f, 0.3f));
        hips.CreateChild("Front").transform().SetLocalPosition({0, 0, 0.2f});
        hips.CreateChild("Back").transform().SetLocalPosition({0, 0, -0.2f});
        SceneObject& head = hips.CreateChild("HeadEnd_M");
        head.transform().SetLocalPosition({0, 0.8f, 0});
    });
}

PlayerWorld::PlayerWorld(Vec3 start) {
    Log::SetQuiet(true);
    RegisterGameLayers();
    scene.BeginBuild();
    SceneObject& ground = scene.CreateObject("Ground");
    // One unit thick and centred at -0.5, so its top lies at y = 0, where Dizor stands by default.
    ground.AddComponent<BoxCollider>(Vec3(400, 1, 400), Vec3(0, -0.5f, 0));
    scene.CreateObject("World").AddComponent<World>();

    dizorObject = &scene.CreateObject("Dizor");
    dizorObject->transform().SetPosition(start);
    SceneObject& hips = dizorObject->CreateChild("Root_M");
    hips.transform().SetLocalPosition({0, 0.9f, 0});
    anim = &dizorObject->AddComponent<Animator>(Controller());
    dizor = &dizorObject->AddComponent<DizorController>();
    // The rag controller is given this same collider further down, so both act on one character
    // body.
    dizor->characterController = Ref<Collider>(dizorObject->AddComponent<CharacterCollider>());
    arms = &dizorObject->AddComponent<ArmManager>();
    rag = &dizorObject->AddComponent<RagController>();
    rag->RagPref = RagTemplate();
    rag->Root_M = Ref<Transform>(hips.transform());
    rag->cc = dizor->characterController;
    // The first pass fills FFposeRoot_M from FFpose, the second FBposeRoot_M from FBpose; both
    // hips lie low, at 0.2 instead of 0.9.
    for (bool back : {false, true}) {
        SceneObject& pose = scene.CreateObject(back ? "FBpose" : "FFpose");
        SceneObject& root = pose.CreateChild("Root_M");
        root.transform().SetLocalPosition({0, 0.2f, 0});
        (back ? rag->FBposeRoot_M : rag->FFposeRoot_M) = Ref<Transform>(root.transform());
    }

    SceneObject& rigObject = scene.CreateObject("Rig");
    rigObject.transform().SetPosition(start + Vec3(0, 1.7f, 0));
    rig = &rigObject.AddComponent<CameraScript>();
    SceneObject& center = rigObject.CreateChild("CameraCenter");
    rig->CameraCenter = Ref<Transform>(center.transform());
    SceneObject& offsetObject = center.CreateChild("CameraOffset");
    // With the rig 1.7 above the start, this puts the camera 2.2 up and 4 behind: (0, 2.2, -4) for
    // a start at zero.
    offsetObject.transform().SetLocalPosition({0, 0.5f, -4});
    offset = &offsetObject.AddComponent<CameraOffset>();
    Camera& sub = offsetObject.CreateChild("SubCamera").AddComponent<Camera>();
    // Only a placeholder for the game camera to refer to, so it must not draw as well.
    sub.SetEnabled(false);

    // As in the game, the game camera starts where the rig's placeholder is.
    SceneObject& cameraObject = scene.CreateObject("GameCamera");
    // Reads a world position, so the rig and its offset have to be placed before this.
    cameraObject.transform().SetPosition(offsetObject.transform().position());
    cameraObject.AddComponent<Camera>();
    camera = &cameraObject.AddComponent<LerpCamera>();
    camera->SubCamera = Ref<Camera>(sub);

    SceneObject& inputObject = scene.CreateObject("Input");
    input = &inputObject.AddComponent<InputProxy>();
    input->moveInput = Ref<MoveInput>(inputObject.CreateChild("Move").AddComponent<MoveInput>());
    input->rotateInput = Ref<RotateInput>(inputObject.CreateChild("Rotate").AddComponent<RotateInput>());

    SceneObject& panelObject = scene.CreateObject("DeadPanel");
    Image& panel = panelObject.CreateChild("Panel").AddComponent<Image>();
    deadPanel = &panelObject.AddComponent<DeadPanelManager>();
    deadPanel->Panel = Ref<Image>(panel);
    // Comes last, once every reference above is set, so that no component starts half wired.
    scene.FinishLoading();
}

PlayerWorld::~PlayerWorld() {
    Log::SetQuiet(false);
}

void PlayerWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) loop.Step(scene, dt);
}
