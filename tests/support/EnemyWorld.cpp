/*
 * Builds a world with small box-shaped enemies and the managers they need, all made in code. The
 * local helpers make the parts (clips, controller, bones, skin, ragdoll), Beast() and Swimmer()
 * combine them into templates, and the constructor registers Beast() with EnemyDefine, from which
 * Place() creates enemies. Model and ragdoll get their bones from the same helper, and clips,
 * skins and joints rely on its bone names and child order, so a change there has to be carried
 * through all of them.
 */
#include "support/EnemyWorld.h"

#include "animation/SkinnedMeshRenderer.h"
#include "audio/AudioSource.h"
#include "game/core/Enemys.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/enemies/AnimationEventReceiver.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/SMB_Attack.h"
#include "game/enemies/SMB_Hit.h"
#include "game/enemies/ShareAnim.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/enemies/SharkBehaviour.h"
#include "game/input/SiteManager.h"
#include "game/items/Coin.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "physics/CapsuleCollider.h"
#include "physics/ConeTwistJoint.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace {
// The first and last keys are equal, so the loop closes without a jump: a swing of 15 goes from
// -15 to 15 at 0.5 s and back to -15.
std::shared_ptr<AnimationClip> Loop(const char* name, float swing) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    clip->AddRotationKey("Head", 0.0f, Quat::Euler(-swing, 0, 0));
    clip->AddRotationKey("Head", 0.5f, Quat::Euler(swing, 0, 0));
    clip->AddRotationKey("Head", 1.0f, Quat::Euler(-swing, 0, 0));
    return clip;
}

std::shared_ptr<AnimatorController> BeastController() {
    auto c = std::make_shared<AnimatorController>("Beast");
    c->AddFloat("Move");
    c->AddTrigger("Attack");
    c->AddTrigger("Hit");
    AnimatorControllerLayer& layer = c->AddLayer("Base");
    // Blends on the Move parameter with clips at 0, 0.2 and 1; a value of 0.6 lies midway between
    // walk and run.
    AnimatorState& move = layer.AddState("Move", BlendTree::Make1D("Move")
                                                     .Add(Loop("idle", 2), 0)
                                                     .Add(Loop("walk", 15), 0.2f)
                                                     .Add(Loop("run", 30), 1));
    auto bite = std::make_shared<AnimationClip>("attack", 0.6f, false);
    bite->AddRotationKey("Head", 0.0f, Quat::identity());
    bite->AddRotationKey("Head", 0.3f, Quat::Euler(40, 0, 0));
    bite->AddRotationKey("Head", 0.6f, Quat::identity());
    // Placed at 0.3 s, where the head is turned furthest. The templates put the
    // AnimationEventReceiver on the same object as the Animator.
    bite->AddEvent(0.3f, "AttackEvent");
    AnimatorState& attack = layer.AddState("Attack", bite);
    attack.AddStateMachineBehaviour<SMB_Attack>();
    auto flinch = std::make_shared<AnimationClip>("hit", 0.4f, false);
    flinch->AddRotationKey("Head", 0.0f, Quat::Euler(-30, 0, 0));
    flinch->AddRotationKey("Head", 0.4f, Quat::identity());
    AnimatorState& hit = layer.AddState("Hit", flinch);
    hit.AddStateMachineBehaviour<SMB_Hit>();
    // These start from any state, so a hit can cut into an attack and an attack into a hit.
    layer.AddAnyStateTransition(attack).If("Attack").Duration(0.05f);
    layer.AddAnyStateTransition(hit).If("Hit").Duration(0.05f);
    // Neither clip loops, and these two transitions are the only way back to Move.
    attack.AddTransition(move).ExitTime(1.0f).Duration(0.05f);
    hit.AddTransition(move).ExitTime(1.0f).Duration(0.05f);
    return c;
}

// A body bone at 0.5 up with a head bone ahead of it, each carrying a box.
SceneObject& Bones(SceneObject& parent) {
    SceneObject& body = parent.CreateChild("Root");
    body.transform().SetLocalPosition({0, 0.5f, 0});
    // Must stay the first child, since Skin and RagDoll fetch it as Children()[0], and must keep
    // its name, since the clips' rotation keys address "Head".
    SceneObject& head = body.CreateChild("Head");
    head.transform().SetLocalPosition({0, 0.2f, 0.5f});
    return body;
}

std::shared_ptr<Mesh> SkinnedBoxes(const Color& color, int detail) {
    MeshBuilder b;
    b.Box({0.5f, 0.5f, 0.9f}, color, MeshBuilder::At({0, 0.5f, 0}));
    // Vertices below this count belong to the body and the rest to the head, so the body has to be
    // added first.
    const size_t bodyVertices = b.VertexCount();
    // The head's shape depends on detail: 2 gives a sphere of 12 by 7 divisions, 1 gives 8 by 5,
    // and 0 a plain box.
    if (detail > 0)
        b.Sphere(0.2f, 4 + 4 * detail, 3 + 2 * detail, color, MeshBuilder::At({0, 0.7f, 0.55f}));
    else
        b.Box({0.3f, 0.3f, 0.3f}, color, MeshBuilder::At({0, 0.7f, 0.55f}));
    auto mesh = b.Build();
    mesh->boneIndices.resize(mesh->VertexCount());
    mesh->boneWeights.resize(mesh->VertexCount());
    for (size_t v = 0; v < mesh->VertexCount(); ++v) {
        // Bone 0 is the body and bone 1 the head, in the order in which Skin fills `bones`. The
        // full weight on one bone makes each part move rigidly.
        mesh->boneIndices[v] = {static_cast<uint16_t>(v < bodyVertices ? 0 : 1), 0, 0, 0};
        mesh->boneWeights[v] = Vec4(1, 0, 0, 0);
    }
    return mesh;
}

SkinnedMeshRenderer& Skin(SceneObject& parent, SceneObject& rootBone, std::shared_ptr<Mesh> mesh) {
    SceneObject& obj = parent.CreateChild("Skin");
    auto& skin = obj.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = std::move(mesh);
    skin.rootBone = Ref<SceneObject>(rootBone);
    // The order has to match the bone indices written by SkinnedBoxes.
    skin.bones = {Ref<SceneObject>(rootBone), Ref<SceneObject>(rootBone.Children()[0].get())};
    skin.sharedMaterial = std::make_shared<Material>();
    // Called once the bones are assigned and while they still stand where Bones() put them, which
    // is the pose the mesh was modelled in.
    skin.ComputeBindPoses();
    return skin;
}

void RagDoll(Enemy& enemy, SceneObject& root) {
    SceneObject& rag = root.CreateChild("RagBody");
    DeadLock& lock = rag.AddComponent<DeadLock>();
    // A second set of bones, separate from the animated model's but laid out the same, so a pose
    // can be carried from one to the other.
    SceneObject& bones = Bones(rag);
    RigidBody& body = bones.AddComponent<RigidBody>();
    body.SetMass(20);
    // Same size as the body box in SkinnedBoxes, so the collider fits what is drawn; the head's
    // box below matches likewise.
    bones.AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.9f));
    SceneObject& head = *bones.Children()[0];
    head.AddComponent<RigidBody>().SetMass(4);
    head.AddComponent<BoxCollider>(Vec3(0.3f, 0.3f, 0.3f));
    // Ties the head to the body, whose RigidBody therefore has to be added before this.
    head.AddComponent<ConeTwistJoint>().SetConnectedBody(&body);
    lock.smr = Ref<SkinnedMeshRenderer>(Skin(rag, bones, SkinnedBoxes(Color::Hex(0x884422), 1)));
    lock.bones = Ref<SceneObject>(bones);
    // Switched off once it is complete, so the ragdoll takes no part while the enemy lives.
    rag.SetActive(false);
    enemy.RagBody = Ref<SceneObject>(rag);
    enemy.RagCopyTo = Ref<Transform>(bones.transform());
}
}  // namespace

Template EnemyWorld::Beast(EnemyType kind) {
    // `kind` is captured by value because the template outlives this call.
    return Template("Beast", [kind](SceneObject& root) {
        root.layer = GameLayers::Enemy;
        Enemy& enemy = *EnemyKinds::Add(root, kind);
        auto& behaviour = root.AddComponent<GroundEnemyBehaviour>();
        auto& agent = root.AddComponent<NavAgent>();
        // Radius and height are repeated in the CapsuleCollider below; change them together.
        agent.radius = 0.4f;
        agent.height = 1.0f;
        root.AddComponent<AudioSource>();
        root.AddComponent<CapsuleCollider>(0.4f, 1.0f, 2, Vec3(0, 0.5f, 0));
        for (float y : {0.4f, 0.8f}) {
            SceneObject& probe = root.CreateChild("Probe");
            probe.transform().SetLocalPosition({0, y, 0});
            enemy.InSitePosList.emplace_back(probe.transform());
        }
        SceneObject& info = root.CreateChild("ShowInfoPos");
        info.transform().SetLocalPosition({0, 1.4f, 0});
        enemy.ShowInfoPos = Ref<Transform>(info.transform());

        SceneObject& model = root.CreateChild("Model");
        model.AddComponent<Animator>(BeastController());
        // Only the ground behaviour is filled in here; Swimmer() sets sharkBehaviour instead.
        model.AddComponent<AnimationEventReceiver>().enemyBehavioiur = Ref<GroundEnemyBehaviour>(behaviour);
        SceneObject& bones = Bones(model);
        // The source of the ragdoll's pose is the animated model's bones; RagDoll() sets the
        // matching target.
        enemy.RagCopyFrom = Ref<Transform>(bones.transform());
        auto& anim = root.AddComponent<EnemyAnim>();
        anim.et = kind;
        // Finest first, so LodMeshes[0], which the skin starts with, has the most detailed head
        // and the last mesh has the box.
        for (int detail : {2, 1, 0})
            anim.LodMeshes.push_back(SkinnedBoxes(Color::Hex(0xC08040), detail));
        Skin(model, bones, anim.LodMeshes[0]);
        anim.Usually = std::make_shared<Material>();
        anim.OutLine = std::make_shared<Material>();
        SceneObject& common = root.CreateChild("Common");
        common.AddComponent<MeshRenderer>();
        anim.CommonAnimObj = Ref<SceneObject>(common);
        RagDoll(enemy, root);
    });
}

// Unlike Beast(), this enemy has no NavAgent and moves as a rigid body, so Place() only sets its
// position. It has a single mesh, hence no coarser levels to switch to.
Template EnemyWorld::Swimmer() {
    return Template("Swimmer", [](SceneObject& root) {
        root.layer = GameLayers::Enemy;
        Enemy& enemy = *EnemyKinds::Add(root, EnemyType::Shark);
        auto& behaviour = root.AddComponent<SharkBehaviour>();
        auto& body = root.AddComponent<RigidBody>();
        body.SetMass(2);
        // Without gravity it does not sink, and the drag below brings it to rest soon after it is
        // no longer pushed.
        body.SetUseGravity(false);
        body.SetDrag(6);
        body.SetAngularDrag(3);
        root.AddComponent<AudioSource>();
        // Its point at the snout, the body behind, as the game's shark carries it.
        root.AddComponent<CapsuleCollider>(0.4f, 2.0f, 2, Vec3(0, 0, -0.9f));
        SceneObject& model = root.CreateChild("Model");
        model.AddComponent<Animator>(BeastController());
        model.AddComponent<AnimationEventReceiver>().sharkBehaviour = Ref<SharkBehaviour>(behaviour);
        SceneObject& bones = Bones(model);
        enemy.RagCopyFrom = Ref<Transform>(bones.transform());
        auto& anim = root.AddComponent<EnemyAnim>();
        anim.et = EnemyType::Shark;
        anim.LodMeshes.push_back(SkinnedBoxes(Color::Hex(0x8A9199), 0));
        Skin(model, bones, anim.LodMeshes[0]);
        anim.Usually = std::make_shared<Material>();
        anim.OutLine = std::make_shared<Material>();
        RagDoll(enemy, root);
    });
}

// The PlayerWorld base is built first and supplies the scene and `dizorObject` used here.
EnemyWorld::EnemyWorld(Vec3 start) : PlayerWorld(start) {
    nav = &scene.GetSystem<NavMesh>();
    // Starts from a copy of the current settings, so all but the three radii keep their values.
    NavMeshSettings navSettings = nav->settings();
    navSettings.readyRadius = 70.0f;
    navSettings.buildRadius = 80.0f;
    navSettings.dropRadius = 120.0f;
    nav->Configure(navSettings);
    nav->SetFocus(dizorObject);

    SceneObject& canvasObj = scene.CreateObject("InfoCanvas");
    canvasObj.AddComponent<Canvas>();
    canvasObj.AddComponent<InfoCanvas>();
    TemplateManager& templates = scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    // An empty object is enough here: it can be created without showing anything.
    templates.Blood = Template("Blood", [](SceneObject&) {});
    templates.Coin = Template("Coin", [](SceneObject& root) {
        root.AddComponent<Text>();
        root.AddComponent<Coin>();
    });
    templates.DamageText = Template("DamageText", [](SceneObject& root) {
        // The right side of an assignment is evaluated first since C++17, so the Text is on the
        // object before DamageText is added.
        root.AddComponent<DamageText>().ThisText = Ref<Text>(root.AddComponent<Text>());
    });
    scene.CreateObject("Enemys").AddComponent<Enemys>();
    SceneObject& managers = scene.CreateObject("EnemyManager");
    things = &managers.AddComponent<ThingManager>();
    enemies = &managers.AddComponent<EnemyManager>();
    define = &managers.AddComponent<EnemyDefine>();
    holder = &scene.CreateObject("ShareAnimHolder").AddComponent<ShareAnimHolder>();
    // Nine kinds share one body and differ in their Enemy component and `anim.et`. Shark is not
    // among them; its body comes from Swimmer().
    for (EnemyType kind :
         {EnemyType::Cheetah, EnemyType::Giraffe, EnemyType::Gorilla, EnemyType::Hyena, EnemyType::Robo,
          EnemyType::Creature, EnemyType::Monster, EnemyType::Man, EnemyType::Trex})
        define->SetTemplate(kind, Beast(kind));
    // The first frame makes the mesh around Dizor.
    Frames(1);
}

// Adds one shared animation for a kind: a model without colliders or behaviour, placed under the
// ShareAnimHolder. `animType` is cast unchecked, so it has to be a value of EnemyAnimType.
void EnemyWorld::ShareLoop(EnemyType kind, int animType, float parameter) {
    Template share("Share", [=](SceneObject& obj) {
        auto& anim = obj.AddComponent<ShareAnim>();
        anim.enemyType = kind;
        anim.enemyAnimType = static_cast<EnemyAnimType>(animType);
        anim.AnimParameter = parameter;
        SceneObject& model = obj.CreateChild("Model");
        model.AddComponent<Animator>(BeastController());
        SceneObject& bones = Bones(model);
        anim.LodMeshes = {SkinnedBoxes(Color::Hex(0xC08040), 0)};
        Skin(model, bones, anim.LodMeshes[0]);
    });
    scene.Instantiate(share, &holder->transform());
}

Enemy& EnemyWorld::Place(EnemyType kind, int level, const Vec3& at) {
    // The kind needs a template in EnemyDefine; the constructor sets those for all but Shark.
    Enemy* enemy = define->CreateEnemy(kind, level);
    enemy->transform().SetPosition(at);
    if (NavAgent* agent = enemy->GetComponent<NavAgent>()) {
        // The agent is off while the enemy is moved and comes back on at the new place, so it does
        // not carry on from where the enemy was created. Enemies without an agent keep the
        // position set above.
        agent->SetEnabled(false);
        enemy->transform().SetPosition(at);
        agent->SetEnabled(true);
    }
    return *enemy;
}
