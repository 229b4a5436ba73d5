/*
 * Frees an enemy from an interrupted hit or attack: with an Animator here and EnemyAnim on the
 * parent, it acts only if a flag is set.
 */
#include "content/enemies/OwnBodyReset.h"

#include "animation/Animator.h"
#include "game/enemies/EnemyAnim.h"

void OwnBodyReset::OnDisable() {
    Animator* animator = GetComponent<Animator>();
    Transform* parent = transform().parent();
    EnemyAnim* anim = parent ? parent->sceneObject().GetComponent<EnemyAnim>() : nullptr;
    if (!animator || !anim || !(anim->InHit || anim->InAttack)) return;
    anim->InHit = false;
    anim->InAttack = false;
    animator->SetController(animator->runtimeAnimatorController());
}
