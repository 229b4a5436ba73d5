/*
 * Runs Dizor's damage, healing, falling, walking, rag doll, camera rig and throwing in small
 * worlds that share no state, since a case that needs a world builds its own. A test writes
 * health, stick or flags straight into the world, steps it with `Frames`, then reads back public
 * fields, animator parameters and transforms. Without a frame time, `Frames` steps a sixtieth of a
 * second, so 60 frames are one second. Order matters: damage tests first wait out the grace at the
 * start, and most rig tests run a frame before they measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/PlayerWorld.h"
#include "game/player/ClampLib.h"
#include "game/player/TrajectoryCalculate.h"

TEST(DizorDamage, OneSecondOfGraceAfterEveryAcceptedHit) {
    struct Case {
        float gap;
        // A quarter second is exact in binary, so the sums have no rounding: three frames make
        // 0.75 and the second hit is dropped (100 - 10 = 90), four make exactly 1.0 and it counts
        // (80). The end of the grace thus belongs to the next hit.
        float hpAfter;
    } cases[] = {{0.75f, 90.0f}, {1.0f, 80.0f}};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Frames(5, 0.25f);  // past the grace of the start
        w.dizor->GetDamage(10);
        w.Frames(static_cast<int>(c.gap / 0.25f), 0.25f);
        w.dizor->GetDamage(10);
        // Regeneration runs only with an HPManager; this world has none.
        EXPECT_FLOAT_EQ(w.dizor->Hp, c.hpAfter) << "gap " << c.gap;
    }
}

// The grace is counted by adding frame times; the second hit lands after a whole number of
// frames, as an enemy's blow does.
TEST(DizorDamage, GraceAtEveryFrameRate) {
    // A thirtieth of a second is not exact in binary, so thirty of them may add up to slightly
    // less than one. The hit after a whole second must count all the same, while one after 0.9 s
    // must not.
    struct Case {
        int framesPerSecond;
        float gap;
        bool secondCounts;
    } cases[] = {{30, 1.0f, true}, {60, 1.0f, true}, {144, 1.0f, true},
                 {30, 0.9f, false}, {60, 0.9f, false}, {144, 0.9f, false}};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Frames(5, 0.25f);
        w.dizor->GetDamage(10);
        const float dt = 1.0f / static_cast<float>(c.framesPerSecond);
        // Rounding to the nearest frame keeps a product just under a whole number from losing one.
        // At 144 frames a second, 0.9 s is 129.6, so 130 frames run, about 0.903 s and still
        // within the grace.
        w.Frames(static_cast<int>(std::lround(c.gap * static_cast<float>(c.framesPerSecond))), dt);
        w.dizor->GetDamage(10);
        EXPECT_FLOAT_EQ(w.dizor->Hp, c.secondCounts ? 80.0f : 90.0f)
            << c.gap << " s at " << c.framesPerSecond << " frames a second";
    }
}

TEST(DizorDamage, ALethalHitKillsWithoutTheHurtTriggerAndShowsThePanelASecondLater) {
    PlayerWorld w;
    w.Frames(5, 0.25f);
    w.dizor->GetDamage(40);
    // 1.25 s, so that the grace of the first hit does not swallow the lethal one.
    w.Frames(5, 0.25f);
    ASSERT_FLOAT_EQ(w.dizor->Hp, 60.0f);
    // Clears what the first hit may have set, so the check below speaks for the lethal hit alone.
    w.anim->ResetTrigger("GetDamage");
    w.dizor->GetDamage(60);
    EXPECT_FLOAT_EQ(w.dizor->Hp, 0.0f);
    EXPECT_TRUE(w.dizor->Dead);
    EXPECT_TRUE(w.rag->IsRag);
    EXPECT_FALSE(w.anim->GetBool("GetDamage"));
    SceneObject& panel = w.deadPanel->Panel->sceneObject();
    w.Frames(45);  // 0.75 s
    EXPECT_FALSE(panel.activeSelf());
    // 65 frames since death, about 1.08 s: just past the second the panel waits.
    w.Frames(20);
    EXPECT_TRUE(panel.activeSelf());
    // Dead: further hits are dropped and the rag doll never gets up.
    w.dizor->GetDamage(10);
    // Five seconds, well beyond the two after which a living Dizor may get up.
    w.Frames(300);
    EXPECT_TRUE(w.rag->IsRag);
    EXPECT_FLOAT_EQ(w.dizor->Hp, 0.0f);
}

TEST(DizorHealth, RegenerationStopsAtExactlyOneHundred) {
    PlayerWorld w;
    SceneObject& hud = w.scene.CreateObject("Hp");
    hud.AddComponent<HPManager>();
    w.Frames(1);
    w.dizor->Hp = 99.8f;
    w.Frames(60);
    // Compared exactly, not within rounding: a last step that overshot or stopped just short of
    // 100 would fail.
    EXPECT_EQ(w.dizor->Hp, 100.0f);
}

TEST(DizorGround, AFallOfMoreThanASecondEndsInTheRagDollAndAKerbIsEased) {
    {
        PlayerWorld w(Vec3(0, 40, 0));
        // Stops at the first frame of the rag doll, so the height below is that of the landing.
        // The limit of ten seconds turns a fall that never ends into a failure instead of a hang.
        for (int i = 0; i < 600 && !w.rag->IsRag; ++i) w.Frames(1);
        EXPECT_TRUE(w.rag->IsRag);
        // The probe counts him grounded within reach of his feet, a little above the street.
        EXPECT_LT(w.dizorObject->transform().position().y, 1.0f);
    }
    {
        PlayerWorld w(Vec3(0, 0.3f, 0));  // standing just above the street, as after a kerb
        w.Frames(60);
        EXPECT_FALSE(w.rag->IsRag);
        EXPECT_LT(w.dizorObject->transform().position().y, 0.03f);
        // Exactly zero: the small drop must leave no speed behind to add to a later fall.
        EXPECT_EQ(w.dizor->FalingSpeed, 0.0f);
        EXPECT_TRUE(w.anim->GetBool("onGround"));
    }
}

TEST(DizorWalk, TheStickEasesTheWalkingParameters) {
    PlayerWorld w;
    // The stick's z drives FB and its x drives LR. Two seconds are enough for the easing to arrive
    // at the values themselves.
    w.input->moveInput->currentDir = {0.5f, 0, 1};
    w.Frames(120);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("FB"), 1.0f);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("LR"), 0.5f);
    w.input->moveInput->currentDir = Vec3::zero();
    w.Frames(120);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("FB"), 0.0f);
}

TEST(RagDoll, GetsUpOnceStillAfterTwoSecondsWithTheGetUpOfItsSide) {
    PlayerWorld w;
    w.Frames(2);
    w.rag->ToRag();
    ASSERT_TRUE(w.rag->RagObj);
    EXPECT_EQ(w.rig->ChaseTransform.get(), w.rag->RagRoot_M.get());
    w.rag->ToRag();  // a second time changes nothing
    int frames = 0;
    // The limit of ten seconds ends the loop if he never gets up. The count must pass 120, because
    // the two seconds of lying still cannot be over sooner.
    while (w.rag->IsRag && frames < 60 * 10) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(w.rag->IsRag);
    EXPECT_GT(frames, 120);
    EXPECT_FALSE(w.rag->RagObj);
    EXPECT_TRUE(w.anim->applyRootMotion);
    // The camera followed the doll's root while he lay and must return to him, as the doll is gone
    // by now.
    EXPECT_EQ(w.rig->ChaseTransform.get(), &w.dizorObject->transform());
}

TEST(RagDoll, LyingOnTheBackIsTheFrontMarkerAbove) {
    PlayerWorld w;
    w.Frames(2);
    w.rag->ToRag();
    Transform& hips = *w.rag->RagRoot_M;
    hips.SetRotation(Quat::Euler(-90, 0, 0));  // chest up: front marker above the back one
    EXPECT_TRUE(w.rag->GetRagIsFront());
    // No frame runs between turning the hips and asking, so physics cannot move them first.
    hips.SetRotation(Quat::Euler(90, 0, 0));
    EXPECT_FALSE(w.rag->GetRagIsFront());
    w.rag->ToAnimImmediately();
    EXPECT_FALSE(w.rag->IsRag);
    // `ToAnimImmediately` clears the flag at once, but the doll itself is looked for only after
    // another frame.
    w.Frames(1);
    EXPECT_FALSE(w.rag->RagObj);
}

TEST(CameraRig, TurnRatesAimedAndNot) {
    struct Case {
        float stick;
        bool aiming;
        float degrees;
    } cases[] = {{1.0f, false, 150.0f}, {1.0f, true, 30.0f}, {0.2f, true, 0.0f}};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Frames(1);
        w.dizor->Aiming = c.aiming;
        w.input->rotateInput->currentDir = {c.stick, 0, 0};
        float before = w.rig->transform().eulerAngles().y;
        // 50 frames of 0.02 s make one second, so the degrees turned equal the rate per second.
        // 150 stays below the 180 at which `DeltaAngle` would wrap to the other sign.
        w.Frames(50, 0.02f);
        float turned = Mathf::DeltaAngle(before, w.rig->transform().eulerAngles().y);
        EXPECT_NEAR(turned, c.degrees, 0.05f) << c.stick << (c.aiming ? " aimed" : "");
    }
}

TEST(CameraRig, PitchStopsAtFiftyDegreesAndAimAngleFollows) {
    PlayerWorld w;
    w.Frames(1);
    w.input->rotateInput->currentDir = {0, 0, -1};  // stick down: the camera pitches down
    w.Frames(60);
    EXPECT_NEAR(w.rig->CameraCenter->eulerAngles().x, 50.0f, 0.01f);
    // At both stops the aim angle is 10 minus the signed pitch: 10 - 50 = -40 here, and 10 + 50 =
    // 60 below, where 310 stands for -50.
    EXPECT_NEAR(w.anim->GetFloat("Aim_Angle"), -40.0f, 0.01f);
    w.input->rotateInput->currentDir = {0, 0, 1};
    // Twice the frames, for the pitch now crosses from 50 to -50 instead of starting level.
    w.Frames(120);
    EXPECT_NEAR(w.rig->CameraCenter->eulerAngles().x, 310.0f, 0.01f);
    EXPECT_NEAR(w.anim->GetFloat("Aim_Angle"), 60.0f, 0.01f);
}

TEST(CameraRig, ClampLibValues) {
    EXPECT_FLOAT_EQ(ClampLib::ClampAngle(350, -50, 50), 350.0f);
    // Angles go in and come out between 0 and 360: 300 means -60, is held at -50 and returns as
    // 310, while 350 means -10 and passes unchanged.
    EXPECT_FLOAT_EQ(ClampLib::ClampAngle(300, -50, 50), 310.0f);
    EXPECT_FLOAT_EQ(ClampLib::ClampAngle(60, -50, 50), 50.0f);
    EXPECT_FLOAT_EQ(ClampLib::ClampAngle(20, -50, 50), 20.0f);
}

TEST(CameraRig, AWallPullsTheCameraInAndItsAbsenceRestoresIt) {
    PlayerWorld w;
    SceneObject& wall = w.scene.CreateObject("Wall");
    wall.layer = Layers::NameToLayer("Wall");
    wall.AddComponent<BoxCollider>(Vec3(10, 10, 0.5f));
    wall.transform().SetPosition({0, 1, -2});
    w.Frames(2);
    Vec3 cam = w.offset->transform().position();
    // The wall's centre is at -2 and half its depth is 0.25, which puts the near face at -1.75.
    EXPECT_NEAR(cam.z, -1.75f, 0.05f);  // on the near face of the wall
    DestroyImmediate(wall);
    w.Frames(2);
    EXPECT_NEAR(w.offset->transform().localPosition().z, -4.0f, 1e-4f);
}

TEST(CameraRig, TurnTwiceQuicklyMakesOneHalfTurn) {
    PlayerWorld w;
    w.Frames(1);
    float before = w.rig->transform().eulerAngles().y;
    w.rig->Turn();
    w.Frames(3);
    w.rig->Turn();  // ignored: a turn is under way
    w.Frames(60);
    EXPECT_FALSE(w.rig->Turning);
    // The size alone counts, as a half turn may read as +180 or -180. Had the second call been
    // obeyed, the heading would have gone on past the half turn.
    float turned = std::fabs(Mathf::DeltaAngle(before, w.rig->transform().eulerAngles().y));
    // Ten per cent of the way per frame for 0.4 s at most: it stops where the budget ends.
    EXPECT_GT(turned, 170.0f);
    EXPECT_LE(turned, 180.0f);
}

TEST(CameraRig, FieldOfViewSnapsWithinHalfAHundredth) {
    PlayerWorld w;
    w.Frames(1);
    w.rig->SetFOV(40);
    Camera& cam = *w.camera->thisCamera;
    int frames = 0;
    while (cam.fieldOfView != 40.0f && frames < 600) {
        float before = cam.fieldOfView;
        w.Frames(1);
        ++frames;
        if (cam.fieldOfView != 40.0f) {
            // A frame that does not land on 40 must leave a gap of at least 0.004. The signed
            // difference also demands that the view narrows from above without passing 40.
            EXPECT_GE(cam.fieldOfView - 40.0f, 0.005f * 0.8f) << before;
        }
    }
    EXPECT_EQ(cam.fieldOfView, 40.0f);
}

TEST(Throwing, ForceIsCappedAtASecondAndAHalfAndKicksDealByEventId) {
    PlayerWorld w;
    w.Frames(1);
    w.arms->ThrowElapsed = 3.0f;
    Vec3 capped = w.arms->GetForce();
    w.arms->ThrowElapsed = 1.5f;
    // Exact equality holds because both times must give the same capped force.
    EXPECT_EQ(capped, w.arms->GetForce());
    w.arms->ThrowElapsed = 1.0f;
    Vec3 f = w.camera->transform().forward();
    Vec3 one = w.arms->GetForce();
    EXPECT_NEAR(one.y, (f.y + 0.5f) * 400.0f, 1e-3f);

    for (auto [id, damage] : {std::pair{0, 0.0f}, {1, 10.0f}, {4, 40.0f}, {5, 0.0f}}) {
        EXPECT_EQ(ArmManager::KickDamage(id), damage);
    }

    Vec3 p = TrajectoryCalculate::Force({0, 0, 0}, {0, 50, 0}, 1, {0, -10, 0}, 1, 1);
    // The force of 50 is scaled by 0.02 to a rise of 1, and gravity takes half of 10 over one
    // second, 5, so the point lies at -4.
    EXPECT_NEAR(p.y, 50 * 0.02f - 5.0f, 1e-5f);
}
