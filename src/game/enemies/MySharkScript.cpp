/*
 * Steers a rigid body toward the target's current position in frames whose number divides by
 * three, and lets it coast in between. FixedUpdate stores the four steering factors in the fields,
 * and Move rebuilds them into a SharkSteering that applies the force and torques.
 */
#include "game/enemies/MySharkScript.h"

#include "animation/Animator.h"
#include "game/enemies/SharkSteering.h"
#include "physics/RigidBody.h"

void MySharkScript::Start() {
    sharkAnimator = Ref<Animator>(GetComponent<Animator>());
    sharkRigid = Ref<RigidBody>(GetComponent<RigidBody>());
}

void MySharkScript::FixedUpdate() {
    // Without a body or a target there is nothing to swim or to swim to.
    if (!sharkRigid || !Target || Time::frameCount % 3 != 0) return;
    const SharkSteering s = SharkSteering::Toward(transform(), Target->transform().position());
    forwardAccerelation = s.forwardAccerelation;
    turnAccerelation = s.turnAccerelation;
    upDownAccerelation = s.upDownAccerelation;
    rollAccerelation = s.rollAccerelation;
    Move();
}

void MySharkScript::Move() {
    if (!sharkRigid) return;
    const SharkSteering s{forwardAccerelation, turnAccerelation, upDownAccerelation, rollAccerelation};
    s.Apply(*sharkRigid, transform());
}
