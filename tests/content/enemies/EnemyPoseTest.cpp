#include <gtest/gtest.h>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyBodyKit.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyPose.h"

namespace {
// A shared loop is baked frame after frame for many enemies at once: its end must meet its start,
// or every one of them twitches together at each turn of the cycle.
TEST(EnemyPose, LoopsEndWhereTheyStart) {
    for (int k = 0; k < EnemyTypeCount; ++k) {
        const EnemyBody* found = EnemyBodyOf(static_cast<EnemyType>(k));
        if (!found) continue;
        const EnemyBody& body = *found;
        for (const auto& clip : {body.clips.idle, body.clips.walk, body.clips.run})
            for (const AnimationTrack& track : clip->tracks) {
                ASSERT_TRUE(track.HasRotations());
                EXPECT_LT(Quat::Angle(track.SampleRotation(0.0f), track.SampleRotation(clip->length)), 0.01f)
                    << body.nameKey << " " << clip->name;
            }
    }
}

// Keyed poses are passed through exactly at their times, with eased curves between them.
TEST(EnemyPose, ClipsPassThroughTheirKeys) {
    const EnemyBody& body = *EnemyBodyOf(EnemyType::Hyena);
    EnemyPose rest(body), nod(body);
    nod.Turn("Neck", Vec3(30, 0, 0));
    const auto clip = EnemyPose::Clip("Nod", false, {{0.0f, rest}, {0.5f, nod}, {1.0f, rest}});
    const AnimationTrack* neck = clip->FindTrack(EnemyBodyKit::BonePath(body, body.BoneIndex("Neck")));
    ASSERT_NE(neck, nullptr);
    const Quat down = nod.LocalRotations()[body.BoneIndex("Neck")];
    EXPECT_LT(Quat::Angle(neck->SampleRotation(0.5f), down), 0.01f);
    EXPECT_LT(Quat::Angle(neck->SampleRotation(0.0f), Quat::identity()), 0.01f);
    // Eased out of the rest: a quarter of the way in time has turned less than a quarter of the way.
    const float early = Quat::Angle(neck->SampleRotation(0.125f), Quat::identity());
    EXPECT_GT(early, 1.0f);
    EXPECT_LT(early, 7.5f);
}
}  // namespace
