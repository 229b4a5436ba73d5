#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/Skeleton.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyModel.h"
#include "content/enemies/EnemyTemplate.h"
#include "game/core/Enemys.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/settings/RagSetting.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "support/PlayerWorld.h"
#include "ui/Canvas.h"

namespace {
const EnemyType kBeasts[] = {EnemyType::Cheetah, EnemyType::Giraffe, EnemyType::Hyena, EnemyType::Trex};

// Every kind that has a body, whoever made it: all go through the same assembly.
std::vector<EnemyType> KindsWithBodies() {
    std::vector<EnemyType> kinds;
    for (int k = 0; k < EnemyTypeCount; ++k)
        if (EnemyBodyOf(static_cast<EnemyType>(k))) kinds.push_back(static_cast<EnemyType>(k));
    return kinds;
}

// Dizor's small world with the enemy side: the catalogue holding the real templates of every kind
// that has a body, the registries, the shared animations, the rag-doll setting and a mesh.
struct BeastWorld : PlayerWorld {
    EnemyDefine* define = nullptr;
    NavMesh* nav = nullptr;

    BeastWorld() {
        nav = &scene.GetSystem<NavMesh>();
        NavMeshSettings s = nav->settings();
        s.readyRadius = 40.0f;
        s.buildRadius = 50.0f;
        nav->Configure(s);
        nav->SetFocus(dizorObject);
        SceneObject& canvasObj = scene.CreateObject("InfoCanvas");
        canvasObj.AddComponent<Canvas>();
        canvasObj.AddComponent<InfoCanvas>();
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        scene.CreateObject("Enemys").AddComponent<Enemys>();
        SceneObject& managers = scene.CreateObject("EnemyManager");
        managers.AddComponent<ThingManager>();
        managers.AddComponent<EnemyManager>();
        define = &managers.AddComponent<EnemyDefine>();
        scene.CreateObject("ShareAnimHolder").AddComponent<ShareAnimHolder>();
        scene.CreateObject("Settings").AddComponent<RagSetting>();
        EnemyTemplate::Install(scene);
        Frames(1);
    }

    Enemy& Place(EnemyType kind, const Vec3& at) {
        Enemy* enemy = define->CreateEnemy(kind, 1);
        EXPECT_NE(enemy, nullptr);
        NavAgent* agent = enemy->GetComponent<NavAgent>();  // none on the shark, which swims
        if (agent) agent->SetEnabled(false);
        enemy->transform().SetPosition(at);
        if (agent) agent->SetEnabled(true);
        return *enemy;
    }
};

// Each kind's silhouette against the art direction: height at the shoulder or head and length
// nose to tail, so that the kinds read apart by shape alone.
TEST(EnemyBodies, SizesReadAsTheirKind) {
    struct Case {
        EnemyType kind;
        float height, length;
    } cases[] = {{EnemyType::Cheetah, 0.9f, 2.0f},
                 {EnemyType::Giraffe, 5.0f, 0.0f},
                 {EnemyType::Hyena, 0.9f, 1.6f},
                 {EnemyType::Trex, 4.5f, 8.0f},
                 {EnemyType::Shark, 0.0f, 3.0f}};
    for (const Case& c : cases) {
        const EnemyBody* body = EnemyBodyOf(c.kind);
        ASSERT_NE(body, nullptr);
        if (c.height > 0) {
            EXPECT_NEAR(body->height, c.height, c.height * 0.15f) << body->nameKey;
        }
        if (c.length > 0) {
            EXPECT_NEAR(body->length, c.length, c.length * 0.2f) << body->nameKey;
        }
    }
    // No length given for the giraffe: its neck and legs say enough. The hyena's back slopes: shoulders above
    // hips; the cheetah's is level.
    const EnemyBody& hyena = *EnemyBodyOf(EnemyType::Hyena);
    EXPECT_GT(hyena.bones[hyena.BoneIndex("Spine")].offset.y, 0.05f);
}

// The clips every enemy needs, with the blow of the attack inside it and nothing on the loops,
// which are shared and never play on the enemy's own animator.
TEST(EnemyBodies, ClipsCarryTheBlowOnlyInTheAttack) {
    for (EnemyType kind : KindsWithBodies()) {
        const EnemyBody& body = *EnemyBodyOf(kind);
        const EnemyClips& c = body.clips;
        for (const auto& loop : {c.idle, c.walk, c.run}) {
            ASSERT_TRUE(loop);
            EXPECT_TRUE(loop->loop);
            EXPECT_TRUE(loop->events.empty()) << loop->name;
        }
        ASSERT_TRUE(c.attack && c.hit);
        ASSERT_EQ(c.attack->events.size(), 1u) << body.nameKey;
        EXPECT_EQ(c.attack->events[0].functionName, "AttackEvent");
        EXPECT_GT(c.attack->events[0].time, 0.2f * c.attack->length);
        EXPECT_LT(c.attack->events[0].time, 0.8f * c.attack->length);
        // The walk's cycle covers its stride at the agent's walking speed, slower than the run's.
        EXPECT_GT(c.walk->length, 0.2f);
        EXPECT_GE(body.tuning.RunNmaSpeed, body.tuning.WalkNmaSpeed + 1.0f);
        EXPECT_GE(body.lods.size(), 2u);
    }
}

// A template copy carries what the game reads, and the rag doll has a namesake for each bone of
// the animated model, so the pose copies over whole.
TEST(EnemyTemplates, CarryTheirParts) {
    BeastWorld w;
    for (EnemyType kind : KindsWithBodies()) {
        Enemy& e = w.Place(kind, Vec3(0, 0, 10));
        EXPECT_EQ(e.enemyType, kind);
        EXPECT_FALSE(e.InSitePosList.empty());
        ASSERT_TRUE(e.ShowInfoPos && e.RagBody && e.RagCopyFrom && e.RagCopyTo);
        EXPECT_FALSE(e.RagBody->activeSelf());
        EXPECT_NE(e.RagBody->GetComponent<DeadLock>(), nullptr);
        // The shark's spine is four bodies long; the legged kinds have a body per limb bone.
        EXPECT_GE(e.RagBody->GetComponentsInChildren<RigidBody>(true).size(), kind == EnemyType::Shark ? 4u : 8u);
        std::set<std::string> ragBones;
        for (SceneObject* o : Skeleton::Collect(e.RagCopyTo->sceneObject()))
            ragBones.insert(o->name);
        for (SceneObject* o : Skeleton::Collect(e.RagCopyFrom->sceneObject()))
            if (o->name != "Probe") {
                EXPECT_TRUE(ragBones.count(o->name)) << o->name;
            }
        EnemyAnim* anim = e.GetComponent<EnemyAnim>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->LodMeshes.size(), EnemyBodyOf(kind)->lods.size());
        EXPECT_TRUE(anim->CommonAnimObj);
        e.RemoveEnemy();
        w.Frames(2);
    }
}

// The registry's ray to a probe counts only when the first thing it meets is the enemy's own
// object: from every side, the trunk's probe is covered by the enemy's own box.
TEST(EnemyTemplates, RaysToTheTrunkMeetTheEnemyItself) {
    BeastWorld w;
    for (EnemyType kind : KindsWithBodies()) {
        Enemy& e = w.Place(kind, Vec3(0, 0, 20));
        w.Frames(1);
        const Vec3 probe = e.InSitePosList.front()->position();
        for (const Vec3& from : {Vec3(0, 2, 5), Vec3(15, 3, 20), Vec3(-15, 1.5f, 20), Vec3(0, 2, 35)}) {
            RaycastHit hit;
            const Vec3 d = probe - from;
            ASSERT_TRUE(Physics::Raycast(w.scene, from, d.Normalized(), hit, d.Magnitude() + 0.5f))
                << EnemyBodyOf(kind)->nameKey;
            EXPECT_EQ(&hit.collider->sceneObject(), &e.sceneObject()) << EnemyBodyOf(kind)->nameKey;
        }
        e.RemoveEnemy();
        w.Frames(2);
    }
}

// A chasing hyena runs to Dizor and bites at the moment its attack lands the blow; killed, it
// falls as its rag doll, which freezes and sinks away.
TEST(EnemyTemplates, HyenaChasesBitesAndFallsAsARagDoll) {
    BeastWorld w;
    RagSetting::Ins(w.scene)->RagSettingQuality = SettingType::Low;
    Enemy& e = w.Place(EnemyType::Hyena, Vec3(0, 0, 8));
    auto* behaviour = e.GetComponent<GroundEnemyBehaviour>();
    behaviour->currentBehaviour = BehaviourType::ChaseAndFight;
    const float hp = w.dizor->Hp;
    w.Frames(60 * 6);
    const float apart = (e.transform().position() - w.dizorObject->transform().position()).Magnitude();
    EXPECT_LT(apart, e.GetComponent<GroundEnemyBehaviour>()->AttackRange);
    EXPECT_GT(apart, 0.5f);
    EXPECT_LT(w.dizor->Hp, hp);

    Ref<SceneObject> rag = e.RagBody;
    Ref<Transform> ragHips = e.RagCopyTo;
    const Vec3 fellAt = e.transform().position();
    e.GetDamage(1000.0f, Vec3(0, 2, 2));
    ASSERT_TRUE(rag);
    EXPECT_TRUE(rag->activeSelf());
    EXPECT_NE(rag->transform().parent(), &e.transform());
    // It slumps where it stood, not flung out of the body it leaves behind.
    w.Frames(6);
    ASSERT_TRUE(ragHips);
    EXPECT_LT((ragHips->position() - fellAt).Magnitude(), 2.0f);
    w.Frames(24);
    EXPECT_TRUE(rag->GetComponent<DeadLock>()->Locked);
    w.Frames(120);
    EXPECT_FALSE(rag);
}
// The shark from the catalogue swims up from behind and above, turns on Dizor and bites him with
// its own body's bite; killed in the air, its rag doll drops to the ground.
TEST(EnemyTemplates, SharkSwimsToDizorBitesAndDropsAsARagDoll) {
    BeastWorld w;
    RagSetting::Ins(w.scene)->RagSettingQuality = SettingType::High;  // two seconds of free fall
    Enemy& e = w.Place(EnemyType::Shark, Vec3(6, 8, 20));
    auto* rigid = e.GetComponent<RigidBody>();
    ASSERT_NE(rigid, nullptr);
    EXPECT_FALSE(rigid->useGravity());
    const float hp = w.dizor->Hp;
    w.Frames(60 * 8);
    EXPECT_LT(e.DistanceWIthDizor, 1.5f);
    EXPECT_LT(w.dizor->Hp, hp);
    // It floats where it swam: at the height of his chest, not sunk to the street.
    EXPECT_GT(e.transform().position().y, 0.5f);

    Ref<Transform> ragRoot = e.RagCopyTo;
    e.transform().SetPosition(Vec3(0, 6, 6));
    w.Frames(1);
    e.GetDamage(1000.0f);
    ASSERT_TRUE(ragRoot);
    const float high = ragRoot->position().y;
    EXPECT_GT(high, 5.0f);
    w.Frames(90);
    ASSERT_TRUE(ragRoot);
    EXPECT_LT(ragRoot->position().y, 1.5f);
}

// Hit beside Dizor while others of its kind keep the shared loops running, a hyena slows to a walk
// and shows the shared body before its hit has played out; it must still turn on him and bite.
TEST(EnemyTemplates, AHitBesideDizorStillEndsInABite) {
    BeastWorld w;
    ShareAnimHolder* holder = ShareAnimHolder::Ins(w.scene);
    auto keepSharing = [&] {
        for (EnemyAnimType t : {EnemyAnimType::Idle, EnemyAnimType::Walk, EnemyAnimType::Run})
            holder->GetMesh(EnemyType::Hyena, t);
    };
    Enemy& e = w.Place(EnemyType::Hyena, Vec3(0, 0, 1.6f));
    for (int i = 0; i < 6; ++i) {
        keepSharing();
        w.Frames(10);
    }
    e.GetDamage(1.0f);
    for (int i = 0; i < 24; ++i) {
        keepSharing();
        w.Frames(10);
    }
    EXPECT_FALSE(e.GetComponent<EnemyAnim>()->InHit);
    EXPECT_LT(w.dizor->Hp, DizorController::MaxHp);
}
}  // namespace
