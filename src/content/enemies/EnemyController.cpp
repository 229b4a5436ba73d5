/*
 * Assembles a state machine in which one blend of idle, walk and run is the default state and the
 * one-shot attack and hit states lead back to it.
 */
#include "content/enemies/EnemyController.h"

#include "animation/AnimatorController.h"
#include "content/enemies/EnemyBody.h"
#include "game/enemies/SMB_Attack.h"
#include "game/enemies/SMB_Hit.h"

std::shared_ptr<const AnimatorController> BuildEnemyController(const EnemyClips& clips) {
    auto c = std::make_shared<AnimatorController>("Enemy");
    c->AddFloat("Move");
    c->AddTrigger("Attack");
    c->AddTrigger("Hit");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    // Between two stops the neighbouring clips mix: a Move of 0.6 is half walk and half run.
    BlendTree moving = BlendTree::Make1D("Move");
    moving.Add(clips.idle, 0.0f);
    moving.Add(clips.walk, 0.2f);
    moving.Add(clips.run, 1.0f);
    AnimatorState& move = base.AddState("Move", moving);
    AnimatorState& attack = base.AddState("Attack", clips.attack);
    AnimatorState& hit = base.AddState("Hit", clips.hit);
    attack.AddStateMachineBehaviour<SMB_Attack>();
    hit.AddStateMachineBehaviour<SMB_Hit>();
    base.defaultState = move.index;
    base.AddAnyStateTransition(hit).If("Hit").Duration(0.05f);
    // Attack is entered from Move alone, while Hit can break into an attack.
    move.AddTransition(attack).If("Attack").Duration(0.1f);
    attack.AddTransition(move).ExitTime(1.0f).Duration(0.15f);
    hit.AddTransition(move).ExitTime(1.0f).Duration(0.15f);
    return c;
}
