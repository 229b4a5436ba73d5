#pragma once

#include "scene/Template.h"

class RigidBody;
class Scene;
class SceneObject;
struct EnemyBody;

// Turns a kind's body into the enemy the catalogue copies: the kind's Enemy on a root that the
// navigation agent moves, its ground behaviour with the kind's tuning (the shark instead: a
// floating rigid body and its swimming behaviour), the animated model with the
// event receiver for the blow, the shared-mesh body, the outline materials, the hit sound, the
// inactive rag doll with its DeadLock, the probe points, the label point and the name.
namespace EnemyTemplate {
Template Of(const EnemyBody& body);
// The floating body a shark swims as, on `root`.
RigidBody& SwimmingBody(SceneObject& root);
// A child of `holder` per looping animation of the kind (idle, walk, run): the model that the
// shared animation plays and bakes for every enemy of the kind.
void AddShareAnims(const EnemyBody& body, SceneObject& holder);
// Every kind with a body into the main scene: its template into the catalogue's slot and its
// shared animations under the holder. A kind without a body keeps an empty slot, which the
// catalogue never chooses.
void Install(Scene& scene);
}  // namespace EnemyTemplate
