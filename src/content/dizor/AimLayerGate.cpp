#include "content/dizor/AimLayerGate.h"

#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "scene/SceneObject.h"

void AimLayerGate::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int layer) {
    if (const DizorController* dizor = animator.sceneObject().GetComponent<DizorController>())
        animator.SetBool("Aiming", dizor->Aiming);
    const ArmManager* hand = animator.sceneObject().GetComponent<ArmManager>();
    if (!hand) return;
    const Arm* arm = hand->currentArm.get();
    if (arm && arm->uiType != UIType::AttackArm && arm->uiType != UIType::NoArm) return;
    animator.SetLayerWeight(layer, 0.0f);
}
