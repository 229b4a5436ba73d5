/*
 * Follows an enemy from its first wound to the disappearance of its corpse. GetDamage lowers
 * durability and shows blood and a number; the fatal hit also unregisters the enemy, hides its
 * renderers, drops a coin and hands its pose to a rag doll. The doll carries a DeadLock, which
 * after a time set by RagSetting freezes it into one rigid body that later sinks and is destroyed.
 * Enemy and doll are destroyed at different times, so the tests watch them through Refs and run
 * frames between checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <tuple>

#include "animation/SkinnedMeshRenderer.h"
#include "game/core/ThingManager.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/input/SiteManager.h"
#include "game/items/Coin.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/settings/RagSetting.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "support/EnemyWorld.h"
#include "ui/Text.h"

namespace {
// Each test gets its own world. The helpers read results back from the scene rather than from the
// enemy, which may already be gone.
struct Death : testing::Test {
    EnemyWorld w;

    // Looks at root objects only, and leaves out those already marked for destruction, since they
    // stay in the list until they are really removed.
    int Count(const char* name) const {
        int n = 0;
        for (const auto& root : w.scene.Roots())
            n += root->name == name && !root->IsDestroyPending();
        return n;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (DamageText* d : w.scene.FindObjectsOfType<DamageText>())
            out.push_back(d->ThisText->text);
        return out;
    }
    std::vector<int> Coins() const {
        std::vector<int> out;
        for (Coin* c : w.scene.FindObjectsOfType<Coin>())
            out.push_back(c->value);
        return out;
    }
    bool InThings(const Enemy& e) const { return w.things->Things.Find(e.ThingId) != nullptr; }
    // Has to run before the kill whose doll is examined, so that the doll's DeadLock finds this
    // quality when it settles its time.
    void RagQuality(SettingType quality) {
        RagSetting& rag = w.scene.CreateObject("Rag").AddComponent<RagSetting>();
        rag.Initalized = true;
        rag.RagSettingQuality = quality;
    }
};
}  // namespace

TEST_F(Death, TwoHitsKillAHyenaOnceWithBloodAndANumberEachTime) {
    Enemy& hyena = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, 30));
    w.Frames(2);
    ASSERT_TRUE(InThings(hyena));
    hyena.GetDamage(59.6f);
    // A level 1 hyena starts with 100, so 59.6 leaves 40.4. The number on screen is rounded to 60,
    // but the durability is not.
    EXPECT_FLOAT_EQ(hyena.Durability, 40.4f);
    EXPECT_FALSE(hyena.Dead);
    EXPECT_EQ(hyena.enemyAnim->LastEan, EnemyAnimType::Hit);
    // A hit makes even a wandering kind fight back.
    EXPECT_EQ(hyena.GetComponent<GroundEnemyBehaviour>()->currentBehaviour, BehaviourType::ChaseAndFight);
    EXPECT_EQ(Count("Blood"), 1);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"60"});

    hyena.GetDamage(40.4f);  // exactly what is left
    EXPECT_TRUE(hyena.Dead);
    EXPECT_EQ(hyena.Durability, 0);
    EXPECT_EQ(Count("Blood"), 2);
    EXPECT_EQ(Numbers().size(), 2u);
    // Out of the enemy registry at once, out of the things at the end of the walk's pass.
    EXPECT_EQ(w.enemies->Count(), 0);
    EXPECT_TRUE(InThings(hyena));
    for (Renderer* r : hyena.sceneObject().GetComponentsInChildren<Renderer>(true))
        EXPECT_FALSE(r->enabled());
    ASSERT_TRUE(hyena.RagBody);
    SceneObject& rag = *hyena.RagBody;
    EXPECT_TRUE(rag.activeInHierarchy());
    // The doll hangs under the World and not under the enemy, so it outlives the enemy's own
    // object, as the last check of this test needs.
    EXPECT_EQ(rag.Parent(), &World::Ins(w.scene)->sceneObject());

    hyena.GetDamage(500);  // dead: ignored
    EXPECT_EQ(Count("Blood"), 2);
    // One coin worth the level 1 award of 100: the ignored hit after death must not pay a second
    // time.
    ASSERT_EQ(Coins(), std::vector<int>{100});
    Ref<Enemy> gone(hyena);
    w.Frames(4);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(w.scene.FindObjectOfType<DeadLock>());
}

TEST_F(Death, NegativeDamageHealsUpToTheMaximumAndStillShows) {
    Enemy& gorilla = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 30));
    gorilla.GetDamage(100);
    // 300 less 100 is 200, and healing 250 would give 450, which is cut to the maximum of 300. The
    // number still shows the full amount asked for, and the heal makes blood like a hit.
    gorilla.GetDamage(-250);
    EXPECT_EQ(gorilla.Durability, 300);
    EXPECT_EQ(Count("Blood"), 2);
    EXPECT_EQ(Numbers().back(), "-250");
}

TEST_F(Death, TheRagDollTakesThePoseFreezesIntoOneBodyAndSinksAway) {
    RagQuality(SettingType::Low);
    Enemy& hyena = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, 30));
    w.Frames(2);
    // Bends one bone by hand before the kill, so that the doll can only match it by copying the
    // pose at the moment of death.
    hyena.RagCopyFrom->GetChild(0).SetLocalRotation(Quat::Euler(50, 0, 0));
    hyena.GetDamage(1000, Vec3(0, 0, 30));
    SceneObject& rag = *hyena.RagBody;
    DeadLock* lock = rag.GetComponent<DeadLock>();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(Quat::Angle(hyena.RagCopyTo->GetChild(0).localRotation(), Quat::Euler(50, 0, 0)) < 0.01f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(lock->RagTime, 0.1f);
    // Pushed away along the blow.
    const RigidBody* body = lock->bones->GetComponent<RigidBody>();
    EXPECT_GT(body->velocity().z, 0.0f);

    // Together with the frame above this passes the 0.1 s of the Low setting. Locking drops the
    // bones and the skinned renderer and leaves one plain mesh with one rigid body on the doll's
    // root.
    w.Run(0.1f);
    EXPECT_TRUE(lock->Locked);
    EXPECT_FALSE(lock->bones);
    EXPECT_FALSE(lock->smr);
    MeshRenderer* frozen = rag.GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_GT(frozen->mesh->VertexCount(), 0u);
    ASSERT_NE(rag.GetComponent<RigidBody>(), nullptr);
    // The hull is made of the frozen body's corners, each once, and the box is the body's.
    const MeshCollider* hull = frozen->GetComponent<MeshCollider>();
    ASSERT_TRUE(hull && hull->convex() && hull->sharedMesh());
    // Turns points into a set of raw bit patterns, because the hull must reuse the body's corners
    // exactly and not just come close. It relies on Vec3 being three packed floats, and it treats
    // 0.0 and -0.0 as different points.
    const auto bitsOf = [](const std::vector<Vec3>& points) {
        std::set<std::array<uint32_t, 3>> bits;
        for (const Vec3& p : points) {
            std::array<uint32_t, 3> b;
            std::memcpy(b.data(), &p, sizeof b);
            bits.insert(b);
        }
        return bits;
    };
    const std::vector<Vec3>& corners = hull->sharedMesh()->vertices;
    EXPECT_EQ(bitsOf(corners), bitsOf(frozen->mesh->vertices));
    // A set drops duplicates, so equal sizes mean that no corner is listed twice. The hull must
    // also be smaller than the drawn mesh, which repeats a position for several vertices.
    EXPECT_EQ(bitsOf(corners).size(), corners.size());
    EXPECT_LT(corners.size(), frozen->mesh->VertexCount());
    // Works on a copy, so that recomputing the box leaves the body's own bounds as they were for
    // the comparison.
    Mesh boxed = *frozen->mesh;
    boxed.RecalculateBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(frozen->mesh->GetBounds().min()[axis], boxed.GetBounds().min()[axis], 1e-5f);
        EXPECT_NEAR(frozen->mesh->GetBounds().max()[axis], boxed.GetBounds().max()[axis], 1e-5f);
    }

    // The runs below end 0.2, 1.0 and 1.3 s after the lock: the corpse exists at the first two and
    // is gone at the third. The Ref is asserted before the doll's position is read, since a plain
    // reference would dangle.
    Ref<SceneObject> corpse(rag);
    const float lockedY = rag.transform().position().y;
    w.Run(0.2f);  // the longest wait at Low is 0.11 s: the body now drops through the ground
    ASSERT_TRUE(corpse);
    w.Run(0.8f);
    ASSERT_TRUE(corpse);
    EXPECT_LT(rag.transform().position().y, lockedY - 1.0f);
    w.Run(0.3f);
    EXPECT_FALSE(corpse);
}

TEST_F(Death, RagTimeFollowsTheSetting) {
    for (auto [quality, seconds] : {std::pair{SettingType::Low, 0.1f}, std::pair{SettingType::Middle, 1.0f},
                                    std::pair{SettingType::High, 2.0f}, std::pair{SettingType::Full, 2.0f}}) {
        // A fresh world for each quality keeps the search below from finding the DeadLock of an
        // earlier pass.
        EnemyWorld world;
        RagSetting& rag = world.scene.CreateObject("Rag").AddComponent<RagSetting>();
        rag.Initalized = true;
        rag.RagSettingQuality = quality;
        Enemy& e = world.Place(EnemyType::Man, 1, Vec3(0, 0, 30));
        e.GetDamage(1e6f);
        world.Frames(1);
        EXPECT_FLOAT_EQ(world.scene.FindObjectOfType<DeadLock>()->RagTime, seconds);
    }
}

TEST_F(Death, RemovedWithoutDyingLeavesNoCorpse) {
    Enemy& e = w.Place(EnemyType::Robo, 1, Vec3(0, 0, 30));
    Ref<Enemy> alive(e);
    // Leaves the enemy registry at once, while the object itself goes within the next frames. No
    // DeadLock appears, because only death makes a corpse.
    e.RemoveEnemy();
    EXPECT_EQ(w.enemies->Count(), 0);
    w.Frames(4);
    EXPECT_FALSE(alive);
    EXPECT_EQ(w.scene.FindObjectOfType<DeadLock>(), nullptr);
}

TEST_F(Death, TheDeadNeitherStrikeNorShowUntilTheyAreGone) {
    Enemy& gorilla = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 1.2f));
    gorilla.transform().SetRotation(Quat::Euler(0, 180, 0));  // facing Dizor
    auto* behaviour = gorilla.GetComponent<GroundEnemyBehaviour>();
    w.Frames(1);
    w.dizor->GotDamageElapsed = 5;  // past his grace after the start
    behaviour->AttackEvent();
    EXPECT_FLOAT_EQ(w.dizor->Hp, 70);  // alive, its blow lands
    // Lets time pass after the first blow, so that an unchanged Hp below is not owed to Dizor's
    // grace. Hp is read again afterwards because it may have changed during the wait.
    w.Run(1.2f);
    const float hp = w.dizor->Hp;
    gorilla.GetDamage(1e6f);
    behaviour->AttackEvent();
    // Starting an animation on a dead enemy must not switch its hidden renderers back on.
    gorilla.enemyAnim->SetAnim(EnemyAnimType::Walk);
    EXPECT_EQ(w.dizor->Hp, hp);
    for (Renderer* r : gorilla.sceneObject().GetComponentsInChildren<Renderer>(true))
        EXPECT_FALSE(r->enabled());
}

TEST_F(Death, TheCoinDroppedIsTheAwardCutToAWholeNumber) {
    for (auto [kind, level, coins] :
         {std::tuple{EnemyType::Cheetah, 10, 515}, std::tuple{EnemyType::Monster, 2, 4800},
          std::tuple{EnemyType::Monster, 400, 2147483647}}) {
        EnemyWorld world;
        // Infinite damage kills at whatever durability the level gives. The cheetah's award of
        // about 515.98 is cut to 515, and the level 400 monster's award, far beyond an int, stops
        // at 2147483647.
        world.Place(kind, level, Vec3(0, 0, 30)).GetDamage(std::numeric_limits<float>::infinity());
        std::vector<int> values;
        for (Coin* c : world.scene.FindObjectsOfType<Coin>())
            values.push_back(c->value);
        EXPECT_EQ(values, std::vector<int>{coins}) << level;
    }
}

TEST_F(Death, DizorsKicksHurtTheLockedEnemiesOnlyWhileHeLives) {
    SiteManager& site = w.scene.CreateObject("Site").AddComponent<SiteManager>();
    // The living pass comes first because both passes share one world and Dizor stays dead once he
    // has died.
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Enemy& gorilla = w.Place(EnemyType::Gorilla, 1, Vec3(0, 0, 3));
        w.Frames(2);
        if (dead) w.dizor->Die();
        ASSERT_EQ(w.dizor->Dead, dead);
        // Replaces the locked set, so the kick reaches only this pass's gorilla and not the one
        // left from the pass before. Alive, he takes it from 300 to 270.
        site.LockedOnEnemys = {{gorilla.ThingId, Ref<Enemy>(gorilla)}};
        const float before = gorilla.Durability;
        w.arms->AttackEvent(3);
        EXPECT_FLOAT_EQ(gorilla.Durability, dead ? before : before - 30.0f);
    }
}
