#pragma once

#include "animation/StateMachineBehaviour.h"

// Raises Dizor's fire arm while he aims or fires it and carries it low otherwise, and keeps the
// aiming pose for what is aimed: the layer stays at weight 0 while his hand is empty or
// holds a melee arm, whatever weight the hand last faded it to; fire arms, launchers and the sniper
// rifle keep the weight the arm holder gives it.
class AimLayerGate : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) override;
};
