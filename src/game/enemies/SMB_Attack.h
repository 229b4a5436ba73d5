#pragma once

#include "animation/StateMachineBehaviour.h"
#include "game/enemies/EnemyStateNotice.h"

// On an enemy animator's attack states: tells the enemy when its attack starts and ends.
class SMB_Attack : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        EnemyStateNotice::Send(a, &IRecieveMessage::AttackEnter);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
        EnemyStateNotice::Send(a, &IRecieveMessage::AttackExit);
    }
};
