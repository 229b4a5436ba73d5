#pragma once

#include <memory>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "game/core/GameLayers.h"
#include "game/core/World.h"
#include "game/input/InputProxy.h"
#include "game/input/MoveInput.h"
#include "game/input/RotateInput.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraOffset.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "game/player/HPManager.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "game/ui/DeadPanelManager.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Image.h"

// A small real world for Dizor: ground, a character with an animator that has every parameter
// the player code sets, the camera rig, the input state and the death panel.
struct PlayerWorld {
    Scene scene;
    FrameLoop loop;
    SceneObject* dizorObject = nullptr;
    DizorController* dizor = nullptr;
    RagController* rag = nullptr;
    ArmManager* arms = nullptr;
    Animator* anim = nullptr;
    CameraScript* rig = nullptr;
    CameraOffset* offset = nullptr;
    LerpCamera* camera = nullptr;
    InputProxy* input = nullptr;
    DeadPanelManager* deadPanel = nullptr;

    static std::shared_ptr<AnimatorController> Controller();
    // A two-body rag doll with the bone names the rag controller looks for.
    static Template RagTemplate();

    explicit PlayerWorld(Vec3 start = Vec3::zero());
    ~PlayerWorld();

    void Frames(int n, float dt = 1.0f / 60.0f);
};
