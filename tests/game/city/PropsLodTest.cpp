/*
 * Checks how Lod and SimpleLods pick a variant or mesh by distance, and how sinrot sways, mostly
 * by stepping a real scene loop. Tests place the player view or the camera, step for longer than
 * the component's own check interval, and then read what is shown. The fixture resets the clock
 * and seeds the random generator before it creates anything, so the jittered intervals and
 * distances come out the same on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/city/Lod.h"
#include "game/city/SimpleLods.h"
#include "game/city/You.h"
#include "game/city/sinrot.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
class PropsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Random::InitState(11);
        // Lod measures its distance from this view, so tests move it rather than the building. The
        // scene owns the component; the pointer only borrows it.
        you = &scene.CreateObject("PlayerView").AddComponent<You>();
    }
    void Step(float seconds, float dt = 0.02f) {
        // The small slack stops rounding in the summed t from adding an extra step when the sum
        // lands just under the requested time.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            loop.Step(scene, dt);
    }
    // A detailed object at the origin with variants at 10, 50 and 150 units.
    Lod& MakeLod(bool withFarObject = true) {
        SceneObject& obj = scene.CreateObject("Building");
        Lod& lod = obj.AddComponent<Lod>();
        for (float d : {10.0f, 50.0f, 150.0f}) {
            LodInfo info;
            info.distance = d;
            // Without the far object the 150 entry still exists but its reference is empty, so it
            // can be chosen with nothing to show.
            if (d < 150.0f || withFarObject)
                info.go = Ref<SceneObject>(obj.CreateChild("v" + std::to_string(int(d))));
            lod.Lods.push_back(info);
        }
        return lod;
    }
    static int Shown(const Lod& lod) {
        // Gives the index of the one active variant, -1 for none and 99 for several, so comparing
        // with an index also catches two variants shown together.
        int shown = -1;
        for (size_t i = 0; i < lod.Lods.size(); ++i)
            if (lod.Lods[i].go && lod.Lods[i].go->activeSelf()) shown = shown == -1 ? int(i) : 99;
        return shown;
    }

    Scene scene;
    FrameLoop loop;
    You* you = nullptr;
};
}  // namespace

TEST_F(PropsFixture, LodShowsTheVariantWhoseDistanceIsNearest) {
    Lod& lod = MakeLod();
    struct Case {
        float d;
        int shown;
    };
    // The switch points are the midpoints 30 and 100. A tie goes to the nearer entry: 30 is 20
    // away from both 10 and 50 and gives 0, while 31 is 21 from 10 and 19 from 50 and gives 1.
    for (Case c : {Case{0, 0}, Case{29, 0}, Case{30, 0}, Case{31, 1}, Case{99.9f, 1}, Case{100, 1},
                   Case{101, 2}, Case{5000, 2}}) {
        lod.UpdateLod(c.d);
        EXPECT_EQ(Shown(lod), c.shown) << "at " << c.d;
        // The stored distance is the real one plus a jitter of up to 3 units; the extra 1e-3
        // covers float rounding at 5000.
        EXPECT_GE(lod.BeforeDistance, c.d);
        EXPECT_LT(lod.BeforeDistance, c.d + 3.0f + 1e-3f);
    }
    Lod& missing = MakeLod(false);
    missing.UpdateLod(200);
    EXPECT_EQ(Shown(missing), -1) << "a chosen variant without an object leaves all variants off";
}

TEST_F(PropsFixture, LodSwitchesOnlyAfterFiveUnitsAndKeepsItsDistanceWhileOff) {
    Lod& lod = MakeLod();
    you->transform().SetPosition(Vec3(0, 0, 20));
    Step(0.1f);
    EXPECT_GE(lod.ui.interval, 0.3f);
    EXPECT_LE(lod.ui.interval, 0.6f);
    Step(0.7f);
    ASSERT_EQ(Shown(lod), 0);
    float switched = lod.BeforeDistance;

    // Across the 10/50 midpoint by 2 units past the jittered distance: no switch.
    you->transform().SetPosition(Vec3(0, 0, 32));
    // Replaces the jittered value with a known 30. At 32 the 50 entry is already nearer (18
    // against 22), yet the view has moved only 2 units from the stored distance, so the variant
    // must stay.
    lod.BeforeDistance = 30.0f;
    Step(1.5f);
    EXPECT_EQ(Shown(lod), 0);
    EXPECT_EQ(lod.BeforeDistance, 30.0f);

    you->transform().SetPosition(Vec3(0, 0, 38));
    Step(1.0f);
    EXPECT_EQ(Shown(lod), 1);
    EXPECT_NE(lod.BeforeDistance, switched);

    // Switched off with its city cell, it remembers where it last switched.
    lod.sceneObject().SetActive(false);
    you->transform().SetPosition(Vec3(0, 0, 120));
    Step(1.0f);
    float remembered = lod.BeforeDistance;
    // The switch at 38 stored less than 41 or so; an update at 120 would have stored at least 120.
    // A value under 45 therefore proves that nothing ran while the object was off.
    EXPECT_LT(remembered, 45.0f);
    lod.sceneObject().SetActive(true);
    Step(1.0f);
    EXPECT_EQ(Shown(lod), 2);
}

TEST_F(PropsFixture, SimpleLodsSwapsMeshesByCameraDistanceAndIgnoresEqualMeshes) {
    auto nearMesh = std::make_shared<Mesh>(), farMesh = std::make_shared<Mesh>();
    SceneObject& cameraObj = scene.CreateObject("Camera");
    cameraObj.AddComponent<Camera>();
    SceneObject& prop = scene.CreateObject("Lamp");
    prop.transform().SetPosition(Vec3(0, 0, 100));
    MeshRenderer& renderer = prop.AddComponent<MeshRenderer>(nearMesh, nullptr);
    SimpleLods& lods = prop.AddComponent<SimpleLods>();
    // Two entries share one mesh so that a change of entry can be told apart from a change of
    // mesh.
    lods.lods = {{0.0f, nearMesh}, {40.0f, nearMesh}, {90.0f, farMesh}};
    Step(0.04f);
    EXPECT_EQ(lods.mf.get(), &renderer) << "the prop's own mesh holder is taken before the first frame";
    EXPECT_GE(lods.ui.interval, 0.5f);
    EXPECT_LE(lods.ui.interval, 1.5f);

    // 1.6 s is longer than the longest interval of 1.5 s, so at least one check falls within the
    // wait.
    Step(1.6f);  // 100 away: the 90 entry
    EXPECT_EQ(renderer.mesh, farMesh);
    EXPECT_EQ(lods.lastNear, 90.0f);

    cameraObj.transform().SetPosition(Vec3(0, 0, 60));  // 40 away: the same mesh as near 0
    Step(1.6f);
    EXPECT_EQ(renderer.mesh, nearMesh);
    EXPECT_EQ(lods.lastNear, 40.0f);

    cameraObj.transform().SetPosition(Vec3(0, 0, 98));  // 2 away: near 0, whose mesh is already shown
    Step(1.6f);
    EXPECT_EQ(renderer.mesh, nearMesh);
    EXPECT_EQ(lods.lastNear, 40.0f) << "an entry with the mesh already shown is not a switch";
}

TEST_F(PropsFixture, SinrotSwingsTwentyDegreesEachWayWithAPeriodOfPi) {
    SceneObject& flag = scene.CreateObject("Flag");
    sinrot& sway = flag.AddComponent<sinrot>();
    float lo = 0, hi = 0;
    const float dt = 0.001f;
    for (float t = 0; t < Mathf::PI; t += dt) {
        loop.Step(scene, dt);
        float z = flag.transform().localEulerAngles().z;
        // Angles may be read back in the range 0 to 360, where a swing to -20 appears as 340; this
        // maps it back to a signed angle.
        if (z > 180) z -= 360;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        Vec3 e = flag.transform().localEulerAngles();
        ASSERT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    }
    EXPECT_NEAR(hi, 20.0f, 0.01f);
    EXPECT_NEAR(lo, -20.0f, 0.01f);
    EXPECT_NEAR(sway.t, 2.0f * Mathf::PI, 0.01f);  // one whole swing in pi seconds
    EXPECT_NEAR(std::sin(sway.t) * 20.0f, 0.0f, 0.1f);
}
