#pragma once

#include "game/enemies/IRecieveMessage.h"

class Animator;

// Delivers one notice to every enabled IRecieveMessage component on the parent of the animator's
// object: the enemy's own object, which holds its EnemyAnim above the animated model.
struct EnemyStateNotice {
    static void Send(Animator& animator, void (IRecieveMessage::*notice)());
};
