#pragma once

#include "game/items/ItemType.h"
#include "scene/Template.h"

class Arm;
class Scene;
class SceneObject;

// Turns an arm kind's shape into the arm lying in the city: the model, a box on a rigid body, the
// grip and left-hand points, the label point and a probe, the name, the sound, the muzzle effect
// and the kind's own arm behaviour, which initializes itself once the copy is whole.
namespace ArmTemplate {
// An empty template for a vehicle kind.
Template Of(ItemType kind);
// The arm's model alone at rest (a gallery page, an icon): no body, no behaviour.
void Model(ItemType kind, SceneObject& parent);
// The rocket the launcher fires: its body, trail, flame and explosion, whoosh and blast.
Template Rocket();
// Every arm template into the scene's catalogue slots, the rocket and the tracer into its template
// manager.
void Install(Scene& scene);
}  // namespace ArmTemplate
