#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyType.h"
#include "math/Quat.h"
#include "math/Vec3.h"
#include "physics/Ragdoll.h"

class AnimationClip;
class AnimatorController;
class Mesh;

// Everything one enemy kind's content supplies, as plain data. The template assembly
// (EnemyTemplate.h) turns it into the whole enemy: the animated model, the shared-mesh body, the
// models baked for the shared animations, the rag doll, the probe points, the label point, the
// behaviour's tuning and the navigation agent. Every kind fills one, so all nine kinds are put
// together the same way and the gallery can show any of them from the same data.
//
// Space: the enemy's object stands with its origin on the ground under the middle of the body,
// facing +z, y up, in units (Dizor is 1.8 tall).
struct EnemyBone {
    std::string name;
    int parent = -1;  // index into EnemyBody::bones; -1 only for the root bone
    Vec3 offset;      // rest position in the parent's space (the root bone's: in the model's space)
    Quat rest = Quat::identity();
};

// A rigid piece of the body, in the space of its bone at rest. A piece moves wholly with its bone:
// the skinned model skins every vertex to one bone, the rag doll hangs each piece under its bone.
struct EnemyPiece {
    int bone = 0;
    std::shared_ptr<Mesh> mesh;
};

// The kind's animations, keyed on the bones by name. The looping ones are shared between all
// enemies of the kind (baked once per frame), so they never carry events.
struct EnemyClips {
    std::shared_ptr<AnimationClip> idle;
    std::shared_ptr<AnimationClip> walk;
    std::shared_ptr<AnimationClip> run;
    // One-shot; carries the event "AttackEvent" at the moment the blow lands.
    std::shared_ptr<AnimationClip> attack;
    // One-shot; the body jerks back and recovers.
    std::shared_ptr<AnimationClip> hit;
};

// A point the registry tests for view, sight and ray: on a bone, so it follows the animated body.
struct EnemyProbe {
    std::string bone;
    Vec3 offset;  // in that bone's space
};

// The behaviour's and the agent's numbers for the kind.
struct EnemyTuning {
    float AttackRange = 2.0f;
    float AttackHitRange = 1.5f;
    // The agent's speeds wandering and chasing; the walk and run clips are made to match them.
    float WalkNmaSpeed = 2.0f;
    float RunNmaSpeed = 5.0f;
    // Whether an enemy made from the template starts chasing whatever its catalogue row says.
    bool startChasing = false;
    // The navigation agent: a cylinder around the body.
    float agentRadius = 0.5f;
    float agentHeight = 1.8f;
    float agentAcceleration = 12.0f;
    float agentAngularSpeed = 360.0f;  // degrees per second
    // The ray target on the enemy's own object: a capsule along z around the trunk, fitted to this
    // box (centre and size in the enemy's space), so that a ray to a trunk probe meets the enemy.
    Vec3 hitBoxCenter = Vec3(0, 0.9f, 0);
    Vec3 hitBoxSize = Vec3(0.8f, 1.8f, 0.8f);
};

struct EnemyBody {
    EnemyType enemyType = EnemyType::Cheetah;
    // The name's key in TextData/MultiLang ("Cheetah", "Robo", ...): the label shows its translation.
    std::string nameKey;

    // Parents before children; bones[0] is the root bone, a direct child of the animated model.
    std::vector<EnemyBone> bones;
    // The skinned model's levels of detail, most detailed first (at least one): each a full set of
    // rigid pieces on the same bones.
    std::vector<std::vector<EnemyPiece>> lods;

    EnemyClips clips;
    // "Move" (float: 0 idle, 0.2 walk, 1 run), triggers "Attack" and "Hit", with the attack and hit
    // states told to the enemy. Empty: the assembly builds the standard one from `clips`, which is
    // what a kind wants unless it needs more states.
    std::shared_ptr<const AnimatorController> controller;

    // One entry per bone that gets a body; bones left out ride on their parent's body. Names are
    // those of `bones`.
    RagdollDescription ragdoll;

    std::vector<EnemyProbe> probes;  // InSitePosList
    Vec3 showInfoPos;                // in the enemy's space, a little above the head
    // Where the model (and its rag doll and shared body) sits in the enemy's space: a swimmer
    // whose object's point is at its jaws carries its body behind that point.
    Vec3 modelOffset;
    EnemyTuning tuning;
    // The SceneSounds clip played when it is hit (empty: the default creature hit).
    std::string hitSound;

    // Overall size, for framing it in the gallery and for tests of its silhouette.
    float height = 1.0f;  // at the shoulder or the head, whichever is higher
    float length = 1.0f;  // nose to tail (or front to back)

    int BoneIndex(const std::string& name) const;
};
