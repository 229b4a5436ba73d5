#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnim.h"
#include "game/enemies/ShareAnimHolder.h"
#include "render/MeshRenderer.h"
#include "support/EnemyWorld.h"

namespace {
struct Shared : testing::Test {
    EnemyWorld w;

    // An enemy whose animation only the test sets.
    EnemyAnim& Still(EnemyType kind, const Vec3& at) {
        Enemy& e = w.Place(kind, 1, at);
        e.GetComponent<GroundEnemyBehaviour>()->SetEnabled(false);
        return *e.enemyAnim;
    }
    ShareAnim& Loop(EnemyType kind, EnemyAnimType type, float parameter) {
        w.ShareLoop(kind, static_cast<int>(type), parameter);
        return *w.holder->ShareAnims.at(kind).at(type);
    }
    static const Mesh* Shown(const EnemyAnim& a) { return a.meshFilter->mesh.get(); }
};
}  // namespace

TEST_F(Shared, AnAsleepAnimationWakesOnRequestAndSleepsAfterTheLast) {
    ShareAnim& walk = Loop(EnemyType::Hyena, EnemyAnimType::Walk, 0.2f);
    EXPECT_FALSE(walk.Active);
    EXPECT_FALSE(walk.SkinAnim->activeSelf());
    EXPECT_FALSE(walk.skinnedMeshRenderer->enabled());  // only baked, never drawn
    EXPECT_EQ(w.holder->GetMesh(EnemyType::Hyena, EnemyAnimType::Walk), nullptr);
    EXPECT_TRUE(walk.Active);
    w.Run(0.15f);
    const std::shared_ptr<Mesh> mesh = w.holder->GetMesh(EnemyType::Hyena, EnemyAnimType::Walk);
    ASSERT_EQ(mesh, walk.BakedMesh);
    ASSERT_GT(mesh->VertexCount(), 0u);
    // Baked each frame, in place: the head nods.
    const Vec3 before = mesh->vertices.back();
    w.Run(0.1f);
    EXPECT_GT(Vec3::Distance(before, mesh->vertices.back()), 1e-3f);
    // Unasked, it bakes until 0.2 s after the last request and sleeps, keeping its last pose.
    w.Run(0.08f);
    EXPECT_TRUE(walk.Active);
    w.Run(0.05f);
    EXPECT_FALSE(walk.Active);
    EXPECT_FALSE(walk.SkinAnim->activeSelf());
    const Vec3 last = mesh->vertices.back();
    w.Run(0.3f);
    EXPECT_EQ(mesh->vertices.back(), last);
    EXPECT_EQ(walk.BakedMesh, mesh);
}

TEST_F(Shared, TwoEnemiesOfAKindInOneAnimationDrawTheVeryMeshBakedOnce) {
    ShareAnim& walk = Loop(EnemyType::Giraffe, EnemyAnimType::Walk, 0.2f);
    EnemyAnim& a = Still(EnemyType::Giraffe, Vec3(2, 0, 6));
    EnemyAnim& b = Still(EnemyType::Giraffe, Vec3(-2, 0, 6));
    w.Frames(1);
    a.SetAnim(EnemyAnimType::Walk);
    b.SetAnim(EnemyAnimType::Walk);
    // The first asks woke it: both animate themselves meanwhile, walking.
    EXPECT_TRUE(a.HaveNotShared);
    EXPECT_FALSE(a.ShowsShared());
    EXPECT_FLOAT_EQ(a.Anim->GetFloat("Move"), 0.2f);
    w.Run(0.17f);
    EXPECT_TRUE(a.ShowsShared());
    EXPECT_TRUE(b.ShowsShared());
    EXPECT_FALSE(a.HaveNotShared);
    EXPECT_EQ(Shown(a), walk.BakedMesh.get());
    EXPECT_EQ(Shown(a), Shown(b));
    EXPECT_FALSE(a.SkinmeshAnimObj->activeSelf());
    // Their refreshes keep it awake for as long as they show it.
    w.Run(1.0f);
    EXPECT_TRUE(walk.Active);
    EXPECT_EQ(Shown(a), Shown(b));
}

TEST_F(Shared, WithoutASharedAnimationTheEnemyAnimatesItself) {
    Loop(EnemyType::Gorilla, EnemyAnimType::Walk, 0.2f);
    EnemyAnim& a = Still(EnemyType::Gorilla, Vec3(0, 0, 6));
    w.Frames(1);
    a.SetAnim(EnemyAnimType::Run);
    w.Run(0.5f);
    EXPECT_TRUE(a.HaveNotShared);
    EXPECT_FALSE(a.ShowsShared());
    EXPECT_TRUE(a.SkinmeshAnimObj->activeSelf());
    EXPECT_FLOAT_EQ(a.Anim->GetFloat("Move"), 1.0f);
    EXPECT_EQ(Shown(a), nullptr);
}

TEST_F(Shared, TheLastRegistrationForAPairAnswers) {
    ShareAnim& first = Loop(EnemyType::Man, EnemyAnimType::Idle, 0);
    ShareAnim& second = Loop(EnemyType::Man, EnemyAnimType::Idle, 0);
    EXPECT_EQ(w.holder->ShareAnims.at(EnemyType::Man).at(EnemyAnimType::Idle).get(), &second);
    w.holder->GetMesh(EnemyType::Man, EnemyAnimType::Idle);
    EXPECT_TRUE(second.Active);
    EXPECT_FALSE(first.Active);
    EXPECT_EQ(w.holder->ShareAnims.size(), 10u);  // an inner map for every kind
}

TEST_F(Shared, OneShotsAlwaysPlayOnTheEnemysOwnBody) {
    Loop(EnemyType::Hyena, EnemyAnimType::Idle, 0);
    EnemyAnim& a = Still(EnemyType::Hyena, Vec3(0, 0, 6));
    w.Frames(1);
    a.SetAnim(EnemyAnimType::Idle);
    w.Run(0.2f);
    ASSERT_TRUE(a.ShowsShared());
    a.SetAnim(EnemyAnimType::Attack);
    EXPECT_FALSE(a.ShowsShared());
    EXPECT_TRUE(a.SkinmeshAnimObj->activeSelf());
    EXPECT_EQ(a.Anim->cullingMode, AnimatorCullingMode::CullCompletely);
    w.Run(0.1f);
    EXPECT_TRUE(a.InAttack);  // told by the attack state's behaviour
    // Leaving the attack returns to walking.
    w.Run(0.7f);
    EXPECT_FALSE(a.InAttack);
    EXPECT_EQ(a.LastEan, EnemyAnimType::Walk);

    a.SetAnim(EnemyAnimType::Hit);
    w.Frames(2);
    EXPECT_TRUE(a.InHit);
    EXPECT_EQ(a.LastEan, EnemyAnimType::Run);  // the speed rule takes over from here
    w.Run(0.5f);
    EXPECT_FALSE(a.InHit);
}

TEST_F(Shared, LeavingAnAttackWhileWalkingChangesOnlyTheFlag) {
    EnemyAnim& a = Still(EnemyType::Hyena, Vec3(0, 0, 6));
    w.Frames(1);
    a.SetAnim(EnemyAnimType::Walk);
    a.AttackEnter();
    const bool own = a.SkinmeshAnimObj->activeSelf();
    a.AttackExit();
    EXPECT_FALSE(a.InAttack);
    EXPECT_EQ(a.LastEan, EnemyAnimType::Walk);
    EXPECT_EQ(a.SkinmeshAnimObj->activeSelf(), own);
}

TEST_F(Shared, OutlineAndDetail) {
    EnemyAnim& a = Still(EnemyType::Cheetah, Vec3(0, 0, 6));
    w.Frames(1);
    a.LockOn();
    a.LockOn();
    EXPECT_TRUE(a.OutLined);
    EXPECT_EQ(a.sMeshRenderer->sharedMaterial, a.OutLine);
    EXPECT_EQ(a.meshRenderer->sharedMaterial, a.OutLine);
    a.LockOut();
    EXPECT_EQ(a.sMeshRenderer->sharedMaterial, a.Usually);
    a.LockOut();
    EXPECT_FALSE(a.OutLined);
    a.enemy->GetDamage(1e6f);
    a.LockOn();
    EXPECT_FALSE(a.OutLined);

    for (auto [level, index] : {std::pair{5, 2}, std::pair{-1, 0}, std::pair{1, 1}}) {
        a.ChangeLodLevel(level);
        EXPECT_EQ(a.sMeshRenderer->sharedMesh, a.LodMeshes[static_cast<size_t>(index)]) << level;
    }
}

TEST_F(Shared, AHitReactionPlaysOutOnTheOwnBodyBeforeTheSharedWalkReturns) {
    Loop(EnemyType::Hyena, EnemyAnimType::Walk, 0.2f);
    Loop(EnemyType::Hyena, EnemyAnimType::Idle, 0.0f);
    Enemy& e = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, 6));
    EnemyAnim& a = *e.enemyAnim;
    w.Run(1.5f);
    e.GetDamage(1);
    bool sawHit = false;
    int ownFrames = 0;
    for (int i = 0; i < 30 && !(sawHit && !a.InHit); ++i) {
        w.Frames(1);
        sawHit |= a.InHit;
        ownFrames += a.SkinmeshAnimObj->activeSelf();
    }
    EXPECT_TRUE(sawHit);
    EXPECT_GE(ownFrames, 20);  // the 0.4 s flinch, not one frame of it
    w.Run(0.5f);
    EXPECT_TRUE(a.ShowsShared());  // and back to the shared body after it
}

TEST_F(Shared, AWalkNobodyCanSeeIsNotBakedAndShowsThisFramesPoseOnceInView) {
    ShareAnim& walk = Loop(EnemyType::Hyena, EnemyAnimType::Walk, 0.2f);
    // Far behind the camera, out of its view and of any shadow's reach into it.
    EnemyAnim& a = Still(EnemyType::Hyena, Vec3(0, 0, -60));
    w.Frames(1);
    a.SetAnim(EnemyAnimType::Walk);
    w.Run(0.3f);
    ASSERT_TRUE(a.ShowsShared());
    const std::vector<Vec3> unseen = walk.BakedMesh->vertices;
    w.Run(0.2f);
    EXPECT_EQ(walk.BakedMesh->vertices, unseen);
    EXPECT_TRUE(walk.Active);  // its requests keep it awake all the same

    // Another one taking up the walk in view, or this one brought into view, shows the pose the
    // walk has reached, not the one it left off with.
    EnemyAnim& b = Still(EnemyType::Hyena, Vec3(2, 0, 6));
    w.Frames(1);
    b.SetAnim(EnemyAnimType::Walk);
    ASSERT_TRUE(b.ShowsShared());
    for (EnemyAnim* shown : {&b, &a}) {
        shown->transform().SetPosition(Vec3(0, 0, 6));
        w.Frames(1);
        Mesh now;
        walk.skinnedMeshRenderer->BakeMesh(now);
        EXPECT_EQ(Shown(*shown)->vertices, now.vertices);
        EXPECT_NE(Shown(*shown)->vertices, unseen);
    }
}
