#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/ShadowCasterCache.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {

// The sun's map of still casters is kept between frames; these scenes change the world under it
// and look at the ground where shadows were and where they should be now.
class ShadowKeptMapTest : public RenderFixture {
protected:
    static constexpr Vec3 kSunDirection{1.0f, -1.0f, 0.5f};
    static constexpr Vec3 kBoxCenter{0.0f, 3.0f, 0.0f};
    static constexpr Vec3 kShadowSpot{3.0f, 0.0f, 1.5f};  // kBoxCenter + 3 * kSunDirection
    static constexpr Vec3 kStep{4.0f, 0.0f, 0.0f};        // wider than the box: the shadows do not meet
    static constexpr Vec3 kSunnySpot{-4.0f, 0.0f, -3.0f};

    void SetUp() override {
        RenderFixture::SetUp();
        RenderSettings::shadows = ShadowQuality::All;
        RenderSettings::shadowResolution = ShadowResolution::VeryHigh;
        RenderSettings::shadowDistance = 100.0f;
    }
    // Ground, the box and the sun; the camera looks on from the south.
    Camera& Build(Scene& scene, bool withBox = true) {
        scene.GetSystem<RenderSystem>();
        auto grey = Material::Create(Color(0.7f, 0.7f, 0.7f));
        scene.CreateObject("Ground").AddComponent<MeshRenderer>(
            MeshBuilder().Plane({60, 60}, Color::white()).Build(), grey);
        if (withBox) AddBox(scene, kBoxCenter);
        AddSun(scene, kSunDirection);
        return AddCamera(scene, {0, 12, -12}, {0, 0, 0});
    }
    static SceneObject& AddBox(Scene& scene, const Vec3& at) {
        SceneObject& box = scene.CreateObject("Box");
        box.AddComponent<MeshRenderer>(MeshBuilder().Box({2, 2, 2}, Color::white()).Build(),
                                       Material::Create(Color(0.7f, 0.7f, 0.7f)));
        box.transform().SetPosition(at);
        return box;
    }
    // Whether the ground at `world` lies in shadow, against the open ground.
    static bool Shaded(const Image& img, const Camera& cam, const Vec3& world) {
        auto at = [&](const Vec3& p) {
            const Vec3 s = cam.WorldToScreenPoint(p);
            return img.Brightness(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        return at(world) < 0.75f * at(kSunnySpot);
    }
};

TEST_F(ShadowKeptMapTest, ShadowsFollowWhatChangesUnderTheKeptMap) {
    const int gathered = static_cast<int>(ShadowCasterCache::kGatherFrames) + 1;
    struct Case {
        const char* name;
        std::function<void(Scene&, SceneObject& box, Camera& cam)> change;
        int frames;  // drawn after the change before looking
        bool shadowWhereItWas;
        bool shadowOneStepOn;
    };
    const Case cases[] = {
        {"nothing changes", [](Scene&, SceneObject&, Camera&) {}, 3, true, false},
        {"the box moves: its shadow goes with it at once",
         [](Scene&, SceneObject& box, Camera&) { box.transform().SetPosition(kBoxCenter + kStep); }, 1, false,
         true},
        {"the box moves and stays moved",
         [](Scene&, SceneObject& box, Camera&) { box.transform().SetPosition(kBoxCenter + kStep); }, 6, false,
         true},
        {"the box is hidden: its shadow goes once the gathered redraw comes",
         [](Scene&, SceneObject& box, Camera&) { box.SetActive(false); }, gathered, false, false},
        {"a second box comes", [](Scene& scene, SceneObject&, Camera&) { AddBox(scene, kBoxCenter + kStep); },
         gathered, true, true},
        {"the camera walks beyond the kept map's margin",
         [](Scene&, SceneObject&, Camera& cam) {
             cam.transform().SetPosition({16, 12, -12});
             cam.transform().LookAt({0, 0, 0});
         },
         1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Camera& cam = Build(scene);
        SceneObject* box = scene.Find("Box");
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < 3; ++i)
            loop.Step(scene, 1.0f / 60.0f);
        const Image before = Render(scene, "kept-before");
        ASSERT_TRUE(Shaded(before, cam, kShadowSpot));
        ASSERT_FALSE(Shaded(before, cam, kShadowSpot + kStep));
        c.change(scene, *box, cam);
        for (int i = 1; i < c.frames; ++i)
            loop.Step(scene, 1.0f / 60.0f);
        const Image after = Render(scene, "kept-after");
        EXPECT_EQ(Shaded(after, cam, kShadowSpot), c.shadowWhereItWas);
        EXPECT_EQ(Shaded(after, cam, kShadowSpot + kStep), c.shadowOneStepOn);
    }
}

// Only receivers under the moving map look it up: the ground in small tiles, so the moving box's
// shadow falls on tiles it does not stand over (the sun is low and slanted), and sunny tiles stay lit.
TEST_F(ShadowKeptMapTest, AMovingCastersShadowFallsOnTheTilesUnderItsLight) {
    Scene scene;
    scene.GetSystem<RenderSystem>();
    auto grey = Material::Create(Color(0.7f, 0.7f, 0.7f));
    auto tile = MeshBuilder().Plane({2, 2}, Color::white()).Build();
    for (int x = -8; x <= 8; ++x)
        for (int z = -8; z <= 8; ++z)
            scene.CreateObject("Tile")
                .AddComponent<MeshRenderer>(tile, grey)
                .transform()
                .SetPosition({2.0f * x, 0.0f, 2.0f * z});
    SceneObject& box = AddBox(scene, kBoxCenter);
    AddSun(scene, kSunDirection);
    Camera& cam = AddCamera(scene, {0, 12, -12}, {0, 0, 0});
    // Moving every frame, the box is drawn into the moving map, not the kept one.
    for (int i = 0; i < 8; ++i) {
        box.transform().SetPosition(kBoxCenter + kStep * (0.125f * static_cast<float>(i)));
        loop.Step(scene, 1.0f / 60.0f);
    }
    const Image img = Render(scene, "moving-on-tiles");
    EXPECT_TRUE(Shaded(img, cam, kShadowSpot + kStep * 0.875f));
    EXPECT_FALSE(Shaded(img, cam, kShadowSpot)) << "the box's shadow stayed where it moved from";
    EXPECT_FALSE(Shaded(img, cam, kShadowSpot - kStep));
}

// A scene loaded in place of another, its camera where the other's stood, draws its own shadows
// from its first frame.
TEST_F(ShadowKeptMapTest, ANewSceneDoesNotShowTheOldOnesShadows) {
    auto first = std::make_unique<Scene>();
    Build(*first);
    for (int i = 0; i < 3; ++i)
        loop.Step(*first, 1.0f / 60.0f);
    first.reset();
    Scene second;
    Camera& cam = Build(second, false);
    EXPECT_FALSE(Shaded(Render(second, "kept-new-scene"), cam, kShadowSpot));
}

}  // namespace
