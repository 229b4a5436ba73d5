/*
 * Turns button events into held flags and forwards them to the held arm, the vehicle, the animator
 * or the camera. The Input methods act once, on press or release; Update then repeats the held
 * actions each frame and eases the steering value. Singletons are looked up at each call and may
 * be null, in which case the flag is still stored.
 */
#include "game/input/InputProxy.h"

#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/arms/SniperMask.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Vehicle.h"

namespace {
Arm* HeldArm(const Scene& scene) {
    ArmManager* arms = ArmManager::Ins(scene);
    return arms ? arms->currentArm.get() : nullptr;
}

bool Driving(const Scene& scene) {
    DizorController* dizor = DizorController::Ins(scene);
    return dizor && dizor->currentVehicle;
}

Animator* DizorAnimator(const Scene& scene) {
    DizorController* dizor = DizorController::Ins(scene);
    return dizor && dizor->Anim ? dizor->Anim.get() : nullptr;
}
}  // namespace

void InputProxy::Update() {
    HoldingProcess();
    HandlingProcess();
}

void InputProxy::InputFire(bool value) {
    HoldingFire = value;
    // The flag is stored even while driving, when the arm hears nothing: HoldingProcess sends the
    // held fire to the vehicle instead.
    if (Arm* arm = HeldArm(scene()); arm && !Driving(scene())) arm->InputFire(value);
}

void InputProxy::InputAim(bool value) {
    HoldingAim = value;
    if (Arm* arm = HeldArm(scene())) arm->InputAim(value);
}

void InputProxy::InputAttack(bool value) {
    HoldingAttack = value;
    Animator* anim = DizorAnimator(scene());
    // Release clears both bools, since the arm held now may differ from the one at the press.
    if (!value) {
        if (anim) {
            anim->SetBool("Hit", false);
            anim->SetBool("Kick", false);
        }
        return;
    }
    if (Arm* arm = HeldArm(scene())) {
        if (anim) {
            int layer = anim->GetLayerIndex("Aim Layer");
            if (layer >= 0) anim->SetLayerWeight(layer, 0.0f);
            anim->SetBool("Hit", true);
        }
        arm->InputAttack(true);
    } else if (anim) {
        anim->SetBool("Kick", true);
    }
}

void InputProxy::InputThrow(bool value) {
    HoldingThrow = value;
    ArmManager* arms = ArmManager::Ins(scene());
    if (value) {
        if (arms) arms->ThrowElapsed = 0.0f;
        if (SniperMask* mask = SniperMask::Ins(scene())) mask->SetShowOnlyD(false);
    } else if (arms) {
        arms->Throw();
    }
}

void InputProxy::Turn() {
    if (CameraScript* rig = CameraScript::Ins(scene())) rig->Turn();
}

void InputProxy::GetOff() {
    if (DizorController* dizor = DizorController::Ins(scene())) dizor->SetVehicle(nullptr);
}

void InputProxy::Clear() {
    // Throw is not released here: InputThrow(false) would call ArmManager::Throw.
    InputFire(false);
    InputAim(false);
    InputAttack(false);
    HandlingRight = HoldingAccel = HoldingBrake = HoldingStop = HandlingLeft = false;
}

void InputProxy::HoldingProcess() {
    // Fire from a vehicle ends the frame's work here, so a held aim or attack does not reach the
    // arm meanwhile.
    if (HoldingFire && Driving(scene())) {
        DizorController::Ins(scene())->currentVehicle->HoldingFire();
        return;
    }
    Arm* arm = HeldArm(scene());
    if (HoldingAim && arm) arm->HoldingAim();
    if (HoldingFire && arm) arm->HoldingFire();
    if (!HoldingAttack) return;
    if (arm)
        arm->HoldingAttack();
    else if (ArmManager* arms = ArmManager::Ins(scene()))
        arms->HoldingAttack();
}

void InputProxy::HandlingProcess() {
    if (!Driving(scene())) return;
    const float dt = Time::deltaTime;
    float v = HandlingValue;
    if (HandlingRight) v += 2.0f * dt;
    if (HandlingLeft) v -= 2.0f * dt;
    v = Mathf::Clamp(v, -1.0f, 1.0f);
    // With neither side held the value decays towards 0: at dt 0.02, 1 becomes 0.96, then 0.9216.
    // The min stops a frame longer than half a second from overshooting past 0.
    if (!HandlingLeft && !HandlingRight) v = v + (0.0f - v) * std::min(2.0f * dt, 1.0f);
    HandlingValue = v;
}
