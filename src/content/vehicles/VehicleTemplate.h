#pragma once

#include "game/items/ItemType.h"
#include "scene/Template.h"

class Scene;
class SceneObject;

// Turns a vehicle kind's shape into the vehicle standing in the city: the model with wheels that
// turn and steer, boxes on a rigid body, the ramming trigger, the controller tuned for the kind,
// the seated Dizor (hidden until he gets in), the camera, drop, label and probe points, the name,
// the engine's hum, and the kind's own vehicle behaviour, which initializes before its first frame.
namespace VehicleTemplate {
// An empty template for an arm kind.
Template Of(ItemType kind);
// Every vehicle template and icon into the scene's catalogue slots.
void Install(Scene& scene);
}  // namespace VehicleTemplate
