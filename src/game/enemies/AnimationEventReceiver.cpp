#include "game/enemies/AnimationEventReceiver.h"

#include "animation/AnimationEvent.h"
#include "game/enemies/GroundEnemyBehaviour.h"

void AnimationEventReceiver::AttackEvent() {
    if (enemyBehavioiur) enemyBehavioiur->AttackEvent();
}

void AnimationEventReceiver::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "AttackEvent") AttackEvent();
}
