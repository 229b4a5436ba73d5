/*
 * Finds receivers by a dynamic_cast over the parent's components, so they need no registration; an
 * animator without a parent notifies nobody.
 */
#include "game/enemies/EnemyStateNotice.h"

#include "animation/Animator.h"
#include "scene/Engine.h"

void EnemyStateNotice::Send(Animator& animator, void (IRecieveMessage::*notice)()) {
    SceneObject* parent = animator.sceneObject().Parent();
    if (!parent) return;
    for (Component* c : parent->GetComponents<Component>()) {
        auto* receiver = dynamic_cast<IRecieveMessage*>(c);
        if (receiver && c->enabled()) (receiver->*notice)();
    }
}
