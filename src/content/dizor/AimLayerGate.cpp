/*
 * Copies whether an arm is raised into the "Aiming" flag on each state update, then zeroes the
 * layer's weight unless the held arm is one to aim.
 */
#include "content/dizor/AimLayerGate.h"

#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/player/ArmManager.h"
#include "scene/SceneObject.h"

void AimLayerGate::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int layer) {
    const ArmManager* hand = animator.sceneObject().GetComponent<ArmManager>();
    if (!hand) return;
    animator.SetBool("Aiming", ArmManager::ArmRaised(animator.scene()));
    const Arm* arm = hand->currentArm.get();
    if (arm && arm->uiType != UIType::AttackArm && arm->uiType != UIType::NoArm) return;
    animator.SetLayerWeight(layer, 0.0f);
}
