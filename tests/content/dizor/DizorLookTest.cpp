/*
 * Renders Dizor without a window and judges the pictures by the colours found where his bones
 * project. Pose builds a body, plays it to a chosen moment and freezes it; Look aims the camera;
 * Shoot draws one frame, saves it and reads it back into `shot`. The pixel helpers then combine
 * that picture with the camera's present position, so the camera must not move between Shoot and
 * the checks. Rag dolls and the seated mesh are checked separately, because only Pose adds to
 * `dizors`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "content/dizor/DizorBody.h"
#include "content/dizor/DizorClips.h"
#include "content/dizor/DizorSkeleton.h"
#include "content/dizor/DizorPalette.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "render/Camera.h"
#include "render/HeadlessGlContext.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Screenshot.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Screen.h"
#include "scene/Transform.h"

namespace {
// Dizor drawn by the real renderer, standing, in each of his moves, lying and as a rag doll, and
// the pictures read back: his red jacket and dark trousers must show where his chest and thighs
// project, the sky where nothing stands. The pictures are also written as PNG files (into
// $DIZOR_LOOK_DIR when set, so that they can be looked at).
class DizorLookTest : public testing::Test {
protected:
    // The search radii in the checks are pixels at this picture size, so changing the size changes
    // how much of the body they cover.
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    void SetUp() override {
        Log::SetQuiet(true);
        RenderSettings::Reset();
        // Has to follow the reset, which would otherwise undo it.
        RenderSettings::shadows = ShadowQuality::All;
        Screen::width = kWidth;
        Screen::height = kHeight;
        std::string error;
        gl = HeadlessGlContext::Create(kWidth, kHeight, error);
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs, with `gl` empty.
        ASSERT_TRUE(gl) << "the headless EGL renderer is unavailable: " << error;
        loop.SetRendering(true);
        const char* dir = std::getenv("DIZOR_LOOK_DIR");
        folder = dir ? std::filesystem::path(dir) : std::filesystem::path(testing::TempDir()) / "dizor-look";
        std::filesystem::create_directories(folder);
        scene.GetSystem<RenderSystem>();
        scene.GetSystem<PhysicsWorld>();
        SceneObject& ground = scene.CreateObject("Ground");
        ground.AddComponent<MeshRenderer>(MeshBuilder().Plane({200, 200}, Color::Hex(0xB9B4AA)).Build(),
                                          Material::Create(Color::white()));
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, level with the drawn
        // plane.
        ground.AddComponent<BoxCollider>(Vec3(200, 1, 200), Vec3(0, -0.5f, 0));
        SceneObject& sun = scene.CreateObject("Sun");
        // The light travels downwards and towards -z, away from the cameras at +z, so it falls on
        // the side of him that they see.
        sun.transform().SetRotation(Quat::LookRotation(Vec3(0.5f, -1.0f, -0.7f).Normalized()));
        sun.AddComponent<Light>();
        camera = &scene.CreateObject("Camera").AddComponent<Camera>();
    }
    void TearDown() override {
        gl.reset();
        RenderSettings::Reset();
        // The screen size is static and outlives the fixture, so it is set back for the tests that
        // follow.
        Screen::width = 1280;
        Screen::height = 720;
    }

    // A Dizor at `x` along the line, set going by `start`, played for `seconds`, left in place.
    Animator& Pose(float x, float seconds, const std::function<void(Animator&)>& start) {
        SceneObject& d = scene.CreateObject("Dizor");
        dizors.push_back(&d);
        d.transform().SetPosition(Vec3(x, 0, 0));
        d.transform().SetRotation(Quat::Euler(0, facing, 0));
        Animator& anim = *BuildDizorBody(d).animator;
        // With root motion on, a walking Dizor would leave his place in the row.
        anim.applyRootMotion = false;
        // This steps the whole scene, Dizors posed earlier included; they hold still because their
        // speed is already 0.
        loop.Step(scene, 1.0f / 60.0f);
        start(anim);
        // Rounded down to whole frames: 0.25 seconds gives 15, 0.17 gives 10, and 0 seconds plays
        // none.
        const int frames = static_cast<int>(seconds * 60.0f);
        // Advances this animator alone, so the length of one pose does not depend on the others in
        // the scene.
        for (int i = 0; i < frames; ++i)
            anim.Advance(1.0f / 60.0f);
        // Freezes the pose for the steps that later poses and shots still make.
        anim.speed = 0.0f;
        return anim;
    }
    void Look(const Vec3& from, const Vec3& at) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
    }
    void Shoot(const std::string& name) {
        // The picture is drawn by this step, so the camera and the poses must be in place before
        // Shoot is called.
        loop.Step(scene, 1.0f / 60.0f);
        std::string error;
        // A failed save is reported but does not stop the shot, as the checks need just the pixels
        // read back below.
        EXPECT_TRUE(Screenshot::WritePng((folder / (name + ".png")).string(), error)) << error;
        ASSERT_TRUE(RenderOutput::ReadPixels(shot, shotWidth, shotHeight));
        // Four bytes for each pixel, the layout on which the offset in Pixel relies.
        ASSERT_EQ(shotWidth * shotHeight * 4, static_cast<int>(shot.size()));
    }
    // A pixel of the last shot, counted from the top left.
    Color Pixel(int x, int y) const {
        // Rows follow one another from the top: at a width of 960, pixel (2, 1) starts at byte
        // (960 + 2) * 4 = 3848. There is no range check, so the caller must stay inside the shot.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shotWidth) + static_cast<size_t>(x)) * 4;
        return Color(shot[i] / 255.0f, shot[i + 1] / 255.0f, shot[i + 2] / 255.0f);
    }
    bool OnShot(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        // A point behind the camera can still get x and y within the picture, so the depth has to
        // be positive too.
        return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < shotWidth && s.y < shotHeight;
    }
    Color PixelAt(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        // Screen points count y from the bottom and the shot counts rows from the top: in a shot
        // 540 high, y = 0 is row 539. The point must lie on the shot.
        return Pixel(static_cast<int>(s.x), shotHeight - 1 - static_cast<int>(s.y));
    }
    // Whether a pixel within `radius` of where `world` projects passes `test`: bones lie inside the
    // body, and the jacket stands open over a white shirt.
    bool AnyNear(const Vec3& world, int radius, bool (*test)(const Color&)) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = shotHeight - 1 - static_cast<int>(s.y);
        // The square is cut off at the picture's edges. If it lies wholly outside, the loops do
        // not run and the answer is false.
        for (int y = std::max(0, cy - radius); y <= std::min(shotHeight - 1, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x <= std::min(shotWidth - 1, cx + radius); ++x)
                if (test(Pixel(x, y))) return true;
        return false;
    }
    static Vec3 Bone(SceneObject& dizor, const char* name) {
        // The result of the search is used unchecked, so the name must be that of an existing
        // bone.
        return dizor.FindDeep(name)->transform().position();
    }
    // Every Dizor posed so far whose chest is in the last shot: the jacket at his chest, the
    // trousers at his right thigh, and the sky above his head where the camera looks up to it.
    void ExpectEveryDizorInTheShot(const std::string& shotName) {
        int seen = 0;
        for (SceneObject* d : dizors) {
            const Vec3 chest = Bone(*d, "Chest_M");
            // A test may place two rows and shoot them one at a time, so those out of the picture
            // are passed over; `seen` below makes sure that the checks did not pass merely because
            // nobody was in view.
            if (!OnShot(chest)) continue;
            ++seen;
            const std::string where = shotName + ", Dizor at x " + std::to_string(d->transform().position().x);
            EXPECT_TRUE(AnyNear(chest, 12, Reddish)) << where << ": no jacket at his chest";
            // Midway between hip and knee, inside the thigh.
            const Vec3 thigh = (Bone(*d, "Hip_R") + Bone(*d, "Knee_R")) * 0.5f;
            EXPECT_TRUE(AnyNear(thigh, 6, TrouserDark)) << where << ": no trousers at his thigh";
            const Vec3 above = Bone(*d, "HeadEnd_M") + Vec3(0, 0.6f, 0);
            // Seen from higher up, the point above him may have ground behind it instead of sky.
            // With the camera at 1.1 the point must be above 1.4: a standing Dizor's, near 2.4, is
            // checked, while that of one lying down is skipped.
            const bool upward = above.y > camera->transform().position().y + 0.3f;
            if (upward && OnShot(above)) {
                EXPECT_TRUE(Sky(PixelAt(above))) << where << ": something above his head";
            }
        }
        EXPECT_GT(seen, 0) << shotName << " shows no Dizor";
    }
    // The two rows of the move and action tests: turned towards the camera at x = 30, side on at 0.
    void ShootFrontAndSide(const std::string& what) {
        Look(Vec3(30.0f, 1.4f, 6.0f), Vec3(30.0f, 0.9f, 0.0f));
        Shoot("dizor-" + what + "-front");
        ExpectEveryDizorInTheShot(what + " from the front");
        Look(Vec3(0.0f, 1.1f, 6.0f), Vec3(0, 0.9f, 0.0f));
        Shoot("dizor-" + what + "-side");
        ExpectEveryDizorInTheShot(what + " from the side");
    }
    // The ratios hold off white and grey, however bright, and the floor on red holds off dark
    // tones: (0.6, 0.2, 0.2) passes, as 0.6 exceeds 0.36, while (0.9, 0.9, 0.9) does not.
    static bool Reddish(const Color& c) { return c.r > 0.45f && c.r > 1.8f * c.g && c.r > 1.8f * c.b; }
    // Blue above red keeps out neutral black and grey. The sum below 1 also means that no colour
    // can count as both trousers and sky.
    static bool TrouserDark(const Color& c) { return c.r + c.g + c.b < 1.0f && c.b > c.r; }
    static bool Sky(const Color& c) { return c.b > c.r && c.b >= c.g && c.r + c.g + c.b > 1.0f; }

    std::unique_ptr<HeadlessGlContext> gl;
    FrameLoop loop;
    Scene scene;
    Camera* camera = nullptr;
    std::filesystem::path folder;
    // Not owned: the scene holds the objects, and the list is in the order they were posed.
    std::vector<SceneObject*> dizors;
    std::vector<uint8_t> shot;
    int shotWidth = 0;
    int shotHeight = 0;
    // The heading the next posed Dizors take: 90 shows their right side to a camera at +z.
    float facing = 25.0f;
};

TEST_F(DizorLookTest, StandingHeReadsAsRedJacketDarkTrousersSkinAndWhiteShoes) {
    // Turned to +z, towards the camera, so that the fixed points sampled below lie on his front.
    facing = 0.0f;
    Pose(0, 0.5f, [](Animator&) {});
    Look(Vec3(0.6f, 1.3f, 3.2f), Vec3(0, 0.95f, 0));
    Shoot("dizor-standing");
    // These points are surface positions of the standing pose, each read as a single pixel. This
    // one is 8 cm off the middle, clear of the shirt that shows where the jacket is open.
    const Color jacket = PixelAt(Vec3(0.08f, 1.25f, 0.13f));
    EXPECT_TRUE(Reddish(jacket)) << jacket.r << " " << jacket.g << " " << jacket.b;
    const Color trousers = PixelAt(Vec3(0.1f, 0.6f, 0.08f));
    EXPECT_LT(trousers.r + trousers.g + trousers.b, 1.0f);
    EXPECT_GT(trousers.b, trousers.r);
    const Color face = PixelAt(Vec3(0.0f, 1.7f, 0.13f));
    EXPECT_GT(face.r, face.b + 0.15f);
    EXPECT_GT(face.g, face.b);
    const Color shoe = PixelAt(Vec3(0.1f, 0.05f, 0.18f));
    // The sum is 3 for pure white, so the shoe has to be bright in all its channels.
    EXPECT_GT(shoe.r + shoe.g + shoe.b, 2.0f);
}

TEST_F(DizorLookTest, EveryMoveIsDrawn) {
    for (float heading : {25.0f, 90.0f}) {
        facing = heading;
        // The side-on row stays around x = 0 and the other moves to x = 30, the two places where
        // ShootFrontAndSide points the camera.
        const float shift = heading == 90.0f ? 0.0f : 30.0f;
        // Nine places 1.1 apart and centred on 0: place 0 is at -4.4, place 4 at 0 and place 8 at
        // 4.4.
        auto at = [&](int i) { return -4.4f + 1.1f * static_cast<float>(i); };
        // Shifts a Dizor after he has been posed; his animation is frozen by then and root motion
        // is off, so the pose stays as it was.
        auto place = [&](Animator& a) {
            a.transform().SetPosition(a.transform().position() + Vec3(shift, 0, 0));
        };
        place(Pose(at(0), 3.0f, [](Animator&) {}));
        place(Pose(at(1), 0.0f, [](Animator& a) { a.SetFloat("FB", 0.5f); }));
        place(Pose(at(2), 0.25f, [](Animator& a) { a.SetFloat("FB", 0.5f); }));
        place(Pose(at(3), 0.1f, [](Animator& a) { a.SetFloat("FB", 1.0f); }));
        place(Pose(at(4), 0.25f, [](Animator& a) { a.SetFloat("FB", 1.0f); }));
        place(Pose(at(5), 0.25f, [](Animator& a) { a.SetFloat("LR", 1.0f); }));
        place(Pose(at(6), 0.3f, [](Animator& a) { a.SetFloat("FB", -1.0f); }));
        place(Pose(at(7), 0.3f, [](Animator& a) {
            a.SetFloat("FB", 0.7f);
            a.SetFloat("LR", 0.7f);
        }));
        place(Pose(at(8), 0.5f, [](Animator& a) { a.SetBool("onGround", false); }));
    }
    ShootFrontAndSide("moves");
}

TEST_F(DizorLookTest, EveryActionIsDrawn) {
    for (float heading : {25.0f, 90.0f}) {
        facing = heading;
        const float shift = heading == 90.0f ? 0.0f : 30.0f;
        // Here the shift is part of the place itself, so nothing has to be moved afterwards.
        auto at = [&](int i) { return shift - 4.4f + 1.1f * static_cast<float>(i); };
        // Moments along one held kick combo, so each of the five Dizors is frozen at a different
        // point of it.
        const float kicks[] = {0.17f, 0.29f, 0.91f, 1.53f, 2.15f};
        for (int i = 0; i < 5; ++i)
            Pose(at(i), kicks[i], [](Animator& a) { a.SetBool("Kick", true); });
        Pose(at(5), 0.3f, [](Animator& a) { a.SetTrigger("Throw"); });
        Pose(at(6), 0.45f, [](Animator& a) { a.SetTrigger("Throw"); });
        Pose(at(7), 0.3f, [](Animator& a) { a.SetTrigger("Take"); });
        Pose(at(8), 0.12f, [](Animator& a) { a.SetTrigger("GetDamage"); });
    }
    ShootFrontAndSide("actions");
}

TEST_F(DizorLookTest, AimingAndHoldingAreDrawn) {
    facing = 70.0f;
    const float angles[] = {-40.0f, 10.0f, 60.0f};
    for (int i = 0; i < 3; ++i) {
        // The lambda refers to `i` and `angles`, which is fine because Pose calls it before
        // returning.
        Animator& a = Pose(-3.0f + 1.5f * static_cast<float>(i), 0.5f, [&](Animator& anim) {
            anim.SetLayerWeight(anim.GetLayerIndex("Aim Layer"), 1.0f);
            anim.SetFloat("Aim_Angle", angles[i]);
        });
        (void)a;
    }
    Pose(1.5f, 0.5f, [](Animator& anim) {
        anim.SetLayerWeight(anim.GetLayerIndex("Aim Layer"), 1.0f);
        anim.SetBool("Both", true);
    });
    // Unlike aiming, this needs no layer weight set by hand: the action layer fades in while Hit
    // is held.
    Pose(3.0f, 0.5f, [](Animator& a) { a.SetBool("Hit", true); });
    Look(Vec3(0.0f, 1.4f, 6.0f), Vec3(0, 1.0f, 0));
    Shoot("dizor-aim");
    ExpectEveryDizorInTheShot("aiming and holding");
}

TEST_F(DizorLookTest, GetUpsAndTheRagDollAreDrawn) {
    facing = 90.0f;
    const float times[] = {0.0f, 0.4f, 0.8f, 1.25f, 1.65f};
    for (int i = 0; i < 5; ++i) {
        // The first row runs from -7.2 to -0.8 and the second, 8 further on, from 0.8 to 7.2, so
        // the cameras at -4 and 4 each face the middle of one row.
        const float x = -7.2f + 1.6f * static_cast<float>(i);
        // The extra 0.01 seconds is 0.6 of a frame, which keeps the rounding down from losing one:
        // 0.4 gives 24.6 and so 24 frames, and 0 still gives none.
        Pose(x, times[i] + 0.01f, [](Animator& a) { a.SetTrigger("GetUpFB"); })
            .transform()
            .SetPosition(Vec3(x, 0.105f, 0));
        Pose(x + 8.0f, times[i] + 0.01f, [](Animator& a) { a.SetTrigger("GetUpFF"); })
            .transform()
            .SetPosition(Vec3(x + 8.0f, 0.105f, 0));
    }
    Look(Vec3(-4.0f, 1.2f, 5.0f), Vec3(-4.0f, 0.45f, 0));
    Shoot("dizor-getup-back");
    ExpectEveryDizorInTheShot("getting up from his back");
    Look(Vec3(4.0f, 1.2f, 5.0f), Vec3(4.0f, 0.45f, 0));
    Shoot("dizor-getup-front");
    ExpectEveryDizorInTheShot("getting up from his front");

    SceneObject& rag = scene.Instantiate(DizorRagPref(), Vec3(-1.0f, 0.1f, 4.0f));
    // An impulse changes the speed at once, so a single push before the loop is enough to topple
    // the doll.
    rag.FindDeep("Chest_M")->GetComponent<RigidBody>()->AddForce(Vec3(0, 0, -40), ForceMode::Impulse);
    SceneObject& rag2 = scene.Instantiate(DizorRagPref(), Vec3(1.5f, 0.1f, 4.0f));
    rag2.FindDeep("Chest_M")->GetComponent<RigidBody>()->AddForce(Vec3(10, 0, 40), ForceMode::Impulse);
    // Four seconds of physics for the dolls to fall; the posed Dizors stay frozen meanwhile.
    for (int i = 0; i < 240; ++i)
        loop.Step(scene, 1.0f / 60.0f);
    Look(Vec3(0.5f, 3.0f, 8.0f), Vec3(0.3f, 0.2f, 4.0f));
    Shoot("dizor-ragdoll");
    for (SceneObject* r : {&rag, &rag2}) {
        const Vec3 chest = r->FindDeep("Chest_M")->transform().position();
        // Asserted first, because a chest outside the picture would make the colour check fail for
        // a misleading reason.
        ASSERT_TRUE(OnShot(chest));
        EXPECT_TRUE(AnyNear(chest, 12, Reddish)) << "no jacket at the rag doll's chest";
    }

    SceneObject& seat = scene.CreateObject("Seat");
    seat.transform().SetPosition(Vec3(0, 0.6f, -2.0f));
    const Transform& riding = BuildRidingDizor(seat).transform();
    Look(Vec3(1.5f, 1.5f, 0.5f), Vec3(0, 0.9f, -2.0f));
    Shoot("dizor-riding");
    // Seated he is one plain mesh with no bones to look up: his seated pose tells where they are.
    const DizorPose seated = DizorClips::Seated();
    // Works out where every bone is in the seated figure's own space from the pose's rotations and
    // root.
    const DizorSkeleton::WorldPose pose = DizorSkeleton::Evaluate(seated.LocalRotations(), seated.root);
    const auto at = [&](const char* bone) {
        // Carries the bone from the figure's space into the world, including the seat's offset, so
        // it can be projected like the bones of the others.
        return riding.TransformPoint(pose.position[DizorSkeleton::IndexOf(bone)]);
    };
    ASSERT_TRUE(OnShot(at("Chest_M")));
    EXPECT_TRUE(AnyNear(at("Chest_M"), 12, Reddish)) << "no jacket at the riding Dizor's chest";
    EXPECT_TRUE(AnyNear((at("Hip_R") + at("Knee_R")) * 0.5f, 6, TrouserDark))
        << "no trousers at the riding Dizor's thigh";
}
}  // namespace
