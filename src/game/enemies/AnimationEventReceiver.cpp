/*
 * Passes an animation event named "AttackEvent" to the ground enemy's behaviour, or to the shark's
 * when no ground one is set; other events are ignored.
 */
#include "game/enemies/AnimationEventReceiver.h"

#include "animation/AnimationEvent.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/SharkBehaviour.h"

void AnimationEventReceiver::AttackEvent() {
    if (enemyBehavioiur)
        enemyBehavioiur->AttackEvent();
    else if (sharkBehaviour)
        sharkBehaviour->AttackEvent();
}

void AnimationEventReceiver::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "AttackEvent") AttackEvent();
}
