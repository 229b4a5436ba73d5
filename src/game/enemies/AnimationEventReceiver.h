#pragma once

#include "scene/Engine.h"

class GroundEnemyBehaviour;
class SharkBehaviour;

// Sits on the animated model, where the attack clip's event arrives, and hands the blow to the
// enemy's behaviour on the object above.
class AnimationEventReceiver : public Component {
public:
    Ref<GroundEnemyBehaviour> enemyBehavioiur;
    Ref<SharkBehaviour> sharkBehaviour;

    void AttackEvent();
    void AttackEvent(int /*i*/) { AttackEvent(); }
    void OnAnimationEvent(const AnimationEvent& e) override;
};
