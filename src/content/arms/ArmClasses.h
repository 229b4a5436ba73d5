#pragma once

#include "game/items/ItemType.h"
#include "scene/Ref.h"

class Arm;
class AudioSource;
class ParticleSystem;
class SceneObject;
class Transform;

// The template parts the kinds' behaviours read.
struct ArmParts {
    Ref<ParticleSystem> particle;
    Ref<AudioSource> audioSource;
    Ref<Transform> lightObj;
    Ref<Transform> lightEnd;
};

// Adds the kind's own arm behaviour to `root` and hands it its parts; null for a kind whose
// behaviour the game does not have (a vehicle kind).
Arm* AddArmClass(SceneObject& root, ItemType kind, const ArmParts& parts);
