/*
 * Checks the two-legged enemy bodies by measuring their posed geometry instead of playing them in
 * a running game. Each parameterized test gets a fresh scene with one built model; a clip's keys
 * are written straight onto its bones, and the test then reads either the bounds of the baked skin
 * or the position of a single bone. Sizes, ground contact, stride speed, the reach of the blow and
 * the recoil of a hit all come from these two readings. The remaining checks compare tuning
 * numbers, count rag-doll bodies and set two kinds against Dizor's own mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/AnimationClip.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/dizor/DizorBody.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyModel.h"
#include "geometry/Mesh.h"
#include "physics/RigidBody.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
// Sizes against Dizor's 1.8, so each kind reads by its silhouette: the height of the idle pose.
struct Kind {
    EnemyType type;
    float minHeight, maxHeight;
};
const Kind kKinds[] = {
    {EnemyType::Gorilla, 1.2f, 1.7f}, {EnemyType::Robo, 1.9f, 2.2f}, {EnemyType::Creature, 1.3f, 1.65f},
    {EnemyType::Monster, 4.0f, 4.9f}, {EnemyType::Man, 1.7f, 1.9f},
};

// The model is reposed in place, so a pose lasts until the next one is set, and a bone without a
// track in the new clip keeps what the previous clip gave it.
class BipedBodiesTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        body = EnemyBodyOf(GetParam().type);
        // A fatal failure here makes the framework skip the test body, so the tests use body and
        // skin without checking them again.
        ASSERT_NE(body, nullptr);
        holder = &scene.CreateObject("Holder");
        model = &EnemyModel::Build(*body, *holder);
        skin = model->GetComponentInChildren<SkinnedMeshRenderer>(true);
        ASSERT_NE(skin, nullptr);
    }

    // Puts the model's bones into `clip` at `t` seconds, straight from its keys.
    void PoseAt(const AnimationClip& clip, float t) {
        for (const AnimationTrack& track : clip.tracks) {
            Transform* bone = model->transform().Find(track.bone);
            // This leaves only PoseAt, not the calling test: the remaining bones stay in their old
            // pose and later measurements may fail too.
            ASSERT_NE(bone, nullptr) << track.bone;
            if (track.HasRotations()) bone->SetLocalRotation(track.SampleRotation(t));
            if (track.HasPositions()) bone->SetLocalPosition(track.SamplePosition(t));
        }
    }

    Bounds Posed(const AnimationClip& clip, float t) {
        PoseAt(clip, t);
        Mesh baked;
        // The skin is baked after posing because the bounds must enclose the deformed vertices,
        // not the rest shape.
        skin->BakeMesh(baked);
        baked.RecalculateBounds();
        return baked.GetBounds();
    }

    Vec3 Bone(const char* name) const {
        // Measured in the holder's space, outside the model, so an offset on the model's own root
        // is included.
        return holder->transform().InverseTransformPoint(model->FindDeep(name, true)->transform().position());
    }

    Scene scene;
    const EnemyBody* body = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* model = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_P(BipedBodiesTest, StandsAtItsSizeOnTheGroundWithCoarserLevelsOfDetail) {
    const Bounds idle = Posed(*body->clips.idle, 0.0f);
    // The tolerance grows with the kind: a body 1.8 high may have its lowest vertex 0.054 above or
    // below the ground.
    EXPECT_NEAR(idle.min().y, 0.0f, 0.03f * idle.size().y);
    EXPECT_GE(idle.max().y, GetParam().minHeight);
    EXPECT_LE(idle.max().y, GetParam().maxHeight);
    // The label floats above the head.
    EXPECT_GT(body->showInfoPos.y, idle.max().y);
    ASSERT_EQ(body->lods.size(), 3u);
    const auto& meshes = EnemyModel::LodMeshes(*body);
    for (size_t i = 1; i < meshes.size(); ++i)
        EXPECT_LT(meshes[i]->indices.size(), meshes[i - 1]->indices.size()) << "level " << i;
}

TEST_P(BipedBodiesTest, WalksAndRunsWithTheFeetOnTheGroundAndNotSliding) {
    for (const auto& [clip, speed] : {std::make_pair(body->clips.walk, body->tuning.WalkNmaSpeed),
                                      std::make_pair(body->clips.run, body->tuning.RunNmaSpeed)}) {
        ASSERT_TRUE(clip->loop);
        EXPECT_FALSE(clip->HasRootMotion()) << "the agent moves the body";
        // Both follow the lowest vertex of the body: lowest is the deepest it sinks, highest the
        // farthest the whole body is lifted off the ground.
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 12; ++i) {
            // Twelve samples from 0 to 11/12 of the cycle; the end is left out because a loop
            // meets its start there.
            const Bounds b = Posed(*clip, clip->length * static_cast<float>(i) / 12.0f);
            lowest = std::min(lowest, b.min().y);
            highest = std::max(highest, b.min().y);
        }
        const float height = body->height;
        EXPECT_GT(lowest, -0.04f * height) << clip->name << " sinks into the ground";
        // Running has its moment of flight; a walk always keeps a foot down.
        EXPECT_LT(highest, (clip == body->clips.run ? 0.12f : 0.03f) * height) << clip->name;
        // The planted right foot travels back at the speed the body goes forward.
        PoseAt(*clip, clip->length * 0.1f);
        const float from = Bone("Ankle_R").z;
        PoseAt(*clip, clip->length * 0.3f);
        // Forward is +z, so a planted foot moves towards -z and the difference is positive. In a
        // one-second clip, going from 0.2 to -0.1 takes 0.2 s and gives a speed of 1.5.
        const float travel = (from - Bone("Ankle_R").z) / (clip->length * 0.2f);
        EXPECT_NEAR(travel, speed, 0.25f * speed) << clip->name;
    }
}

TEST_P(BipedBodiesTest, AttackLungesForwardAndLandsItsBlowOnce) {
    const AnimationClip& attack = *body->clips.attack;
    EXPECT_FALSE(attack.loop);
    ASSERT_EQ(attack.events.size(), 1u);
    const float blow = attack.events[0].time;
    EXPECT_EQ(attack.events[0].functionName, "AttackEvent");
    EXPECT_GT(blow, 0.1f);
    EXPECT_LT(blow, attack.length);
    const float reachIdle = Posed(*body->clips.idle, 0.0f).max().z;
    const float reachBlow = Posed(attack, blow).max().z;
    // The gain asked for is a twentieth of the body's height, 0.09 for a body 1.8 high.
    EXPECT_GT(reachBlow, reachIdle + 0.1f * body->height * 0.5f);
    // It ends where it began, so the return to walking does not jump.
    const Bounds start = Posed(attack, 0.0f), end = Posed(attack, attack.length);
    EXPECT_NEAR(end.max().y, start.max().y, 0.02f * body->height);
}

TEST_P(BipedBodiesTest, HitJerksTheHeadBackAndRecovers) {
    const AnimationClip& hit = *body->clips.hit;
    EXPECT_FALSE(hit.loop);
    PoseAt(hit, 0.0f);
    const Vec3 head0 = Bone("Head_M");
    PoseAt(hit, 0.08f);
    // Backward is -z; a body 1.8 high must have moved its head by more than 0.036 within 0.08 s.
    EXPECT_LT(Bone("Head_M").z, head0.z - 0.02f * body->height);
    PoseAt(hit, hit.length);
    EXPECT_NEAR(Bone("Head_M").z, head0.z, 0.01f * body->height);
}

TEST_P(BipedBodiesTest, ItsBlowReachesDizorFromAnywhereItMayStrikeFrom) {
    // The behaviour strikes once Dizor is nearer than AttackRange; the blow lands when he is within
    // AttackHitRange of the point one unit ahead of the enemy. Between the closest the agent comes
    // (the two bodies touching) and the range, every strike must be able to land.
    const EnemyTuning& t = body->tuning;
    const float closest = t.agentRadius + 0.3f;
    // The miss is the distance from d to 1, which is greatest at one end of the interval, so the
    // ends decide. With a radius of 0.5 and a range of 2, d runs from 0.8 to 1.99 and the hit
    // range must exceed 0.99.
    for (float d : {closest, 0.5f * (closest + t.AttackRange), t.AttackRange - 0.01f})
        EXPECT_LT(std::fabs(d - 1.0f), t.AttackHitRange) << "Dizor at " << d;
    // Otherwise the bodies would touch before Dizor came within range, and the enemy could never
    // strike.
    EXPECT_LT(closest, t.AttackRange);
}

TEST_P(BipedBodiesTest, RagDollGivesEveryDescribedBoneABody) {
    SceneObject& rag = EnemyModel::BuildRagdoll(*body, *holder);
    int bodies = 0;
    for (const RagdollBone& b : body->ragdoll.bones) {
        SceneObject* bone = rag.FindDeep(b.name, true);
        ASSERT_NE(bone, nullptr) << b.name;
        bodies += bone->GetComponent<RigidBody>() ? 1 : 0;
    }
    EXPECT_EQ(bodies, static_cast<int>(body->ragdoll.bones.size()));
}

// The name key becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. It is read before SetUp runs, so every kind listed needs a body.
INSTANTIATE_TEST_SUITE_P(Kinds, BipedBodiesTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return EnemyBodyOf(info.param.type)->nameKey; });

TEST(BipedLookTest, TheManIsNarrowerThanDizorAndTheMonsterOverTwiceHisHeight) {
    Log::SetQuiet(true);
    Scene scene;
    SceneObject& dizor = scene.CreateObject("Dizor");
    // Both bounds come from the unposed meshes, so no clip affects the comparison of widths.
    const Bounds dizorRest = BuildDizorBody(dizor).skin->sharedMesh->GetBounds();
    const Bounds manRest = EnemyModel::LodMeshes(ManBody())[0]->GetBounds();
    EXPECT_LT(manRest.size().x, dizorRest.size().x * 0.95f);
    EXPECT_GT(MonsterBody().height, 2.0f * dizorRest.size().y);
}
}  // namespace
