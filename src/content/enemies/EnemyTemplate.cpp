/*
 * Puts a complete enemy together from an EnemyBody and registers it with a scene. Install goes
 * through the kinds, hands a template for each to the scene's EnemyDefine and places shared
 * looping animations under its ShareAnimHolder. When a template is instantiated, Build adds the
 * enemy component and its steering first, then the sound, collider, label, model and probes, and
 * the rag doll last. The order matters, because later steps store references to what earlier ones
 * made.
 */
#include "content/enemies/EnemyTemplate.h"

#include <algorithm>
#include <string>

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "audio/AudioSource.h"
#include "content/Translated.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyModel.h"
#include "content/sound/Synth.h"
#include "game/core/GameLayers.h"
#include "game/enemies/AnimationEventReceiver.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnim.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/enemies/SharkBehaviour.h"
#include "navigation/NavAgent.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

namespace EnemyTemplate {
namespace {
// Recipes are tried in order and the first match is used; an empty or unknown name falls back to
// the general hurt sound.
std::shared_ptr<const AudioClip> HitSound(const std::string& name) {
    for (const Synth::Recipe& r : Synth::Recipes())
        if (!name.empty() && name == r.name) return r.clip();
    return Synth::EnemyHurt();
}

SceneObject& RootBone(const EnemyBody& body, SceneObject& model) {
    return *model.FindDeep(body.bones.front().name, true);
}

void Probes(const EnemyBody& body, Enemy& enemy, SceneObject& model) {
    for (const EnemyProbe& p : body.probes) {
        SceneObject* bone = model.FindDeep(p.bone, true);
        // A probe on a bone the model lacks is left out, so InSitePosList can be shorter than
        // body.probes.
        if (!bone) continue;
        SceneObject& probe = bone->CreateChild("Probe");
        probe.transform().SetLocalPosition(p.offset);
        enemy.InSitePosList.emplace_back(probe.transform());
    }
}

// The agent starts at walking speed. Its stopping distance is 0.6 less than the attack range but
// at least 0.5: a range of 2 gives 1.4, a range of 1 gives 0.5.
void Behaviour(const EnemyBody& body, SceneObject& root) {
    const EnemyTuning& t = body.tuning;
    auto& behaviour = root.AddComponent<GroundEnemyBehaviour>();
    behaviour.AttackRange = t.AttackRange;
    behaviour.AttackHitRange = t.AttackHitRange;
    behaviour.WalkNmaSpeed = t.WalkNmaSpeed;
    behaviour.RunNmaSpeed = t.RunNmaSpeed;
    if (t.startChasing) behaviour.currentBehaviour = BehaviourType::ChaseAndFight;
    auto& agent = root.AddComponent<NavAgent>();
    agent.radius = t.agentRadius;
    agent.height = t.agentHeight;
    agent.speed = t.WalkNmaSpeed;
    agent.acceleration = t.agentAcceleration;
    agent.angularSpeed = t.agentAngularSpeed;
    // A chaser halts within striking reach of Dizor rather than running into him.
    agent.stoppingDistance = std::max(0.5f, t.AttackRange - 0.6f);
}

// The shark swims as a floating body that its behaviour pushes about: light enough for the steering
// torques to turn it briskly, with drag that holds its cruise near 7 units a second and lets it
// coast no more than a couple of units, so that it settles on its target instead of circling it.
void Swimming(SceneObject& root) {
    root.AddComponent<SharkBehaviour>();
    SwimmingBody(root);
}

// Makes a second skinned copy with bones of its own. RagCopyTo is its root bone and RagCopyFrom,
// set in Build, the animated model's; both trees come from the same bone list, so they match bone
// for bone.
void RagBody(const EnemyBody& body, Enemy& enemy, SceneObject& root) {
    SceneObject& rag = EnemyModel::BuildRagdoll(body, root);
    rag.transform().SetLocalPosition(body.modelOffset);
    DeadLock& lock = rag.AddComponent<DeadLock>();
    lock.smr = Ref<SkinnedMeshRenderer>(rag.GetComponentInChildren<SkinnedMeshRenderer>(true));
    lock.bones = Ref<SceneObject>(RootBone(body, rag));
    // Inactive from the start, so that a new enemy has no live rag doll beside its animated model.
    rag.SetActive(false);
    enemy.RagBody = Ref<SceneObject>(rag);
    enemy.RagCopyTo = Ref<Transform>(RootBone(body, rag).transform());
}

void Build(const EnemyBody& body, SceneObject& root) {
    root.layer = GameLayers::Enemy;
    Enemy* made = EnemyKinds::Add(root, body.enemyType);
    // Without an enemy component there is nothing to wire the remaining parts to, so they are not
    // added.
    if (!made) return;
    Enemy& enemy = *made;
    // A shark gets a rigid body and SharkBehaviour in place of the navigation agent; the ranges
    // and speeds in its tuning are not read here.
    if (body.enemyType == EnemyType::Shark)
        Swimming(root);
    else
        Behaviour(body, root);
    auto& hit = root.AddComponent<AudioSource>();
    hit.clip = HitSound(body.hitSound);
    hit.playOnAwake = false;
    // What the registry's rays meet: a capsule around the trunk on the enemy's own object, along
    // the body's length. Not a box: boxes without a body are street furniture to the mesh builder.
    const Vec3& size = body.tuning.hitBoxSize;
    // The radius is half the larger of width and height, and the 2 selects the z axis. A box of
    // 0.6 by 0.8 by 2 gives a radius of 0.4 and a length of 2.
    root.AddComponent<CapsuleCollider>(0.5f * std::max(size.x, size.y), std::max(size.z, size.x), 2,
                                       body.tuning.hitBoxCenter);
    Translated(root, body.nameKey);

    SceneObject& info = root.CreateChild("ShowInfoPos");
    info.transform().SetLocalPosition(body.showInfoPos);
    enemy.ShowInfoPos = Ref<Transform>(info.transform());

    SceneObject& model = EnemyModel::Build(body, root);
    model.transform().SetLocalPosition(body.modelOffset);
    auto& receiver = model.AddComponent<AnimationEventReceiver>();
    // Both look-ups need the steering component to be on the root already, so they must stay after
    // Behaviour or Swimming.
    receiver.enemyBehavioiur = Ref<GroundEnemyBehaviour>(root.GetComponent<GroundEnemyBehaviour>());
    receiver.sharkBehaviour = Ref<SharkBehaviour>(root.GetComponent<SharkBehaviour>());
    enemy.RagCopyFrom = Ref<Transform>(RootBone(body, model).transform());
    Probes(body, enemy, model);

    auto& anim = root.AddComponent<EnemyAnim>();
    anim.et = body.enemyType;
    anim.LodMeshes = EnemyModel::LodMeshes(body);
    anim.Usually = EnemyModel::Usually();
    anim.OutLine = EnemyModel::OutLine();
    SceneObject& common = root.CreateChild("Common");
    // The model, this object and the rag doll share one offset so that they coincide. The renderer
    // below starts without a mesh.
    common.transform().SetLocalPosition(body.modelOffset);
    common.AddComponent<MeshRenderer>(nullptr, EnemyModel::Usually());
    anim.CommonAnimObj = Ref<SceneObject>(common);

    RagBody(body, enemy, root);
}

// The same values at which BuildEnemyController places idle, walk and run, so each lands on one
// unmixed clip; change them together.
constexpr struct {
    EnemyAnimType type;
    float parameter;
} kLoops[] = {{EnemyAnimType::Idle, 0.0f}, {EnemyAnimType::Walk, 0.2f}, {EnemyAnimType::Run, 1.0f}};
}  // namespace

// Mass and the two drags work together with the behaviour's pushes and torques: altering one
// shifts both the cruise and the turning.
RigidBody& SwimmingBody(SceneObject& root) {
    auto& body = root.AddComponent<RigidBody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.SetDrag(6.0f);
    body.SetAngularDrag(3.0f);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    return body;
}

Template Of(const EnemyBody& body) {
    // The template holds the body by reference, not by copy, so the body must outlive it.
    return Template(body.nameKey, [&body](SceneObject& root) { Build(body, root); });
}

void AddShareAnims(const EnemyBody& body, SceneObject& holder) {
    for (const auto& loop : kLoops) {
        // Through a template, so that the shared animation wakes only once its model exists.
        const Template share("Share" + body.nameKey + std::to_string(static_cast<int>(loop.type)),
                             [&body, loop](SceneObject& obj) {
                                 auto& anim = obj.AddComponent<ShareAnim>();
                                 anim.enemyType = body.enemyType;
                                 anim.enemyAnimType = loop.type;
                                 anim.AnimParameter = loop.parameter;
                                 anim.LodMeshes = EnemyModel::LodMeshes(body);
                                 EnemyModel::Build(body, obj);
                             });
        holder.scene().Instantiate(share, &holder.transform());
    }
}

// Either object may be absent, and its half of the work is then skipped. With a holder, each call
// adds another set of shared animations, so call it once per scene.
void Install(Scene& scene) {
    EnemyDefine* define = scene.FindObjectOfType<EnemyDefine>();
    ShareAnimHolder* holder = scene.FindObjectOfType<ShareAnimHolder>();
    for (int k = 0; k < EnemyTypeCount; ++k) {
        const EnemyBody* body = EnemyBodyOf(static_cast<EnemyType>(k));
        if (!body) continue;
        if (define) define->SetTemplate(body->enemyType, Of(*body));
        if (holder) AddShareAnims(*body, holder->sceneObject());
    }
}
}  // namespace EnemyTemplate
