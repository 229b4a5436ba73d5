#pragma once

#include "scene/Template.h"

class ParticleSystem;
class SceneObject;

// What the arms show when they fire, each put on an object the arm template places at the muzzle
// (looking along +z). Everything is lit by itself: flashes and flames glow in the shade too.
namespace ArmEffects {
// Sparks and a yellow star while the emitter emits. `stream`: one long flash from press to
// release (the assault rifle) instead of a burst per shot.
ParticleSystem& MuzzleFlash(SceneObject& muzzle, bool stream);
// Emits nothing by itself: each puff the arm emits grows from the nozzle into a big orange ball.
ParticleSystem& Flame(SceneObject& nozzle);
// The taser's bolt from `from` to its child "LightEndPos", which the arm moves onto the target.
// Returns that end.
SceneObject& Lightning(SceneObject& from);
// An orange fireball in black smoke that plays once when the object becomes active.
void Explosion(SceneObject& ex);
// A rocket: nose, body and fins along +z, a smoke trail, a flame at the tail, a rigid body without
// gravity and a collider, and the explosion as the inactive child "Explosion".
void RocketBody(SceneObject& root);
// The sniper's tracer: a bright thin streak that drags a short fading trail.
Template SniperTrail();
}  // namespace ArmEffects
