#pragma once

#include "animation/StateMachineBehaviour.h"
#include "game/enemies/EnemyStateNotice.h"

// On an enemy animator's hit states: tells the enemy when its hit reaction starts and ends.
class SMB_Hit : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        EnemyStateNotice::Send(a, &IRecieveMessage::HitEnter);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
        EnemyStateNotice::Send(a, &IRecieveMessage::HitExit);
    }
};
