/*
 * Draws small scenes through the fixture's Render and compares single pixels of the image read
 * back with the colours expected there. Each test builds its own Scene, places boxes with AddBox,
 * and often samples the middle pixel with Centre, because the camera aims at what matters. Where
 * the picture alone cannot tell how it was made, the RenderStats of the last frame are checked as
 * well. Fog, instancing and resolution scale are set outside the scene, so they must be set before
 * the Render call they are meant to affect.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Texture2D.h"
#include "render/UiDrawList.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace {

class SceneImageTest : public RenderFixture {
protected:
    SceneObject& AddBox(Scene& scene, const Vec3& at, const Vec3& size, std::shared_ptr<Material> m) {
        // One unit cube serves every box, and its size comes from the transform. The instancing
        // test depends on this, as its boxes must have the same mesh to be drawn in one call.
        static auto mesh = MeshBuilder().Box({1, 1, 1}, Color::white()).Build();
        SceneObject& obj = scene.CreateObject("Box");
        obj.AddComponent<MeshRenderer>(mesh, std::move(m));
        obj.transform().SetPosition(at);
        obj.transform().SetLocalScale(size);
        return obj;
    }
    // For a 320 x 240 image this is pixel (160, 120), where the camera's line of sight meets the
    // picture.
    static Color Centre(const Image& img) { return img.At(img.width / 2, img.height / 2); }
};

TEST_F(SceneImageTest, FogTurnsDistantObjectsIntoTheFogColourAndLeavesNearOnesAlone) {
    const Color red(0.9f, 0.1f, 0.1f);
    const Color fogColor(0.6f, 0.7f, 0.8f);
    struct Case {
        float distance;
        bool fogged;
    };
    for (Case c : {Case{8.0f, false}, Case{80.0f, true}}) {
        SCOPED_TRACE(c.distance);
        Scene scene;
        Camera& cam = AddCamera(scene, {0, 0, 0}, {0, 0, 1});
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        // The edge is half the distance, so both boxes cover the same part of the view. The front
        // faces lie at 8 - 2 = 6, before the fog starts at 10, and at 80 - 20 = 60, past its end
        // at 50, so neither case falls in the blend between.
        AddBox(scene, {0, 0, c.distance}, Vec3(1, 1, 1) * (c.distance * 0.5f), Material::Create(red, false));
        RenderSettings::fog = true;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogStartDistance = 10.0f;
        RenderSettings::fogEndDistance = 50.0f;
        const Color seen = Centre(Render(scene, c.fogged ? "fog-far" : "fog-near"));
        EXPECT_LT(ColorDistance(seen, c.fogged ? fogColor : red), 0.03f);
    }
}

TEST_F(SceneImageTest, SkyFadesFromHazeToBlueWhileASolidClearIsOneColour) {
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    // A wide view makes the top row look well above the horizon, while the level camera keeps the
    // horizon at the middle row.
    cam.fieldOfView = 100.0f;
    Image sky = Render(scene, "sky");
    const Color top = sky.At(kWidth / 2, kHeight - 1), middle = sky.At(kWidth / 2, kHeight / 2);
    EXPECT_LT(ColorDistance(middle, RenderSettings::skyHorizonColor), 0.05f);
    EXPECT_GT(ColorDistance(top, middle), 0.1f);
    // Distance alone would accept any different colour; blue minus red must grow with height for
    // the top to be bluer than the haze.
    EXPECT_GT(top.b - top.r, middle.b - middle.r);

    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color(0.2f, 0.4f, 0.1f);
    Image solid = Render(scene, "solid");
    // The bottom, middle and top rows are all compared, so a leftover vertical gradient would
    // show.
    for (int y : {0, kHeight / 2, kHeight - 1})
        EXPECT_LT(ColorDistance(solid.At(kWidth / 3, y), cam.backgroundColor), 0.01f);
}

TEST_F(SceneImageTest, ObjectsOutsideTheViewOrOnHiddenLayersAreNotDrawn) {
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 0, 0}, {0, 0, 1});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    auto white = Material::Create(Color::white(), false);
    // This box stands straight ahead and would fill the middle pixel; only its layer keeps it out
    // of the picture.
    SceneObject& hidden = AddBox(scene, {0, 0, 6}, {2, 2, 2}, white);
    hidden.layer = 9;
    AddBox(scene, {0, 0, -6}, {2, 2, 2}, white);    // behind the camera
    AddBox(scene, {40, 0, 6}, {2, 2, 2}, white);    // far to the right
    AddBox(scene, {0, 0, 2000}, {2, 2, 2}, white);  // beyond the far plane
    // Clears bit 9 alone, so the camera still sees all other layers and the other three boxes must
    // be rejected by their position.
    cam.cullingMask = ~(1u << 9);
    Image img = Render(scene, "culled");
    EXPECT_LT(ColorDistance(Centre(img), Color::black()), 0.01f);
    const RenderStats& stats = scene.GetSystem<RenderSystem>().LastStats();
    EXPECT_EQ(stats.objectsDrawn, 0);
    // The box on the masked layer counts as culled too, together with the three outside the view.
    EXPECT_EQ(stats.objectsCulled, 4);

    // With all layers shown only the box ahead appears. This also proves that the black middle
    // pixel before came from the mask and not from a renderer that drew nothing.
    cam.cullingMask = ~0u;
    Image shown = Render(scene, "unculled");
    EXPECT_LT(ColorDistance(Centre(shown), Color::white()), 0.01f);
    EXPECT_EQ(scene.GetSystem<RenderSystem>().LastStats().objectsDrawn, 1);
}

TEST_F(SceneImageTest, RepeatedMeshesAreDrawnInOneInstancedCallThatLooksTheSameAsSingleDraws) {
    Scene scene;
    AddCamera(scene, {0, 6, -12}, {0, 0, 0});
    AddSun(scene, {0.3f, -1, 0.4f});
    // All the boxes hold this same material, which together with the common mesh lets them form
    // one batch.
    auto shared = Material::Create(Color(0.8f, 0.5f, 0.2f));
    // Seven columns by three rows give the 21 objects counted below. A spacing of 1.5 leaves gaps
    // of 0.5 between the unit boxes.
    for (int x = -3; x <= 3; ++x)
        for (int z = 0; z < 3; ++z)
            AddBox(scene, {x * 1.5f, 0, z * 1.5f}, {1, 1, 1}, shared);
    Image instanced = Render(scene, "instanced");
    const RenderStats one = scene.GetSystem<RenderSystem>().LastStats();
    EXPECT_EQ(one.objectsDrawn, 21);
    EXPECT_EQ(one.drawCalls, 1);
    EXPECT_EQ(one.instancedBatches, 1);

    RenderSystem::SetInstancing(false);
    Image single = Render(scene, "single");
    EXPECT_EQ(scene.GetSystem<RenderSystem>().LastStats().drawCalls, 21);
    // Compared byte for byte, without tolerance: the scene and camera are unchanged, so the way of
    // drawing must not alter a single pixel.
    EXPECT_EQ(instanced.rgba, single.rgba);
}

TEST_F(SceneImageTest, OutlineMaterialRimsTheObjectInItsHighlightColour) {
    const Color gold(1.0f, 0.8f, 0.0f);
    auto plain = Material::Create(Color(0.2f, 0.3f, 0.9f), false);
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 0, -10}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    SceneObject& box = AddBox(scene, {0, 0, 0}, {3, 3, 3}, plain);
    // The box reaches 1.5 to each side, so this point lies 0.08 to the right of its front face's
    // edge: outside the plain box but within the 0.3 outline.
    const Vec3 justOutside = cam.WorldToScreenPoint({1.5f + 0.08f, 0, -1.5f});
    Image before = Render(scene, "outline-off");
    box.GetComponent<MeshRenderer>()->sharedMaterial = plain->OutlineVariant(gold, 0.3f);
    Image after = Render(scene, "outline-on");
    // The camera and the point are both at height 0, so the point falls on the middle row.
    const int x = static_cast<int>(justOutside.x), y = kHeight / 2;
    // Shows that the pixel is background without the outline, so the gold seen afterwards can only
    // come from the material change.
    EXPECT_LT(ColorDistance(before.At(x, y), Color::black()), 0.01f);
    EXPECT_LT(ColorDistance(after.At(x, y), gold), 0.02f);
    EXPECT_LT(ColorDistance(Centre(after), plain->color), 0.02f);
}

TEST_F(SceneImageTest, AtALowerResolutionThe3DIsScaledUpAndTheInterfaceStaysSharp) {
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 0, -10}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    AddBox(scene, {0, 0, 0}, {4, 4, 4}, Material::Create(Color::white(), false));
    // A one-pixel checker of coverage: any scaling of the interface would blur it to grey.
    Texture2D checker(8, 8, Texture2D::Format::Alpha8);
    for (int i = 0; i < 64; ++i)
        checker.Pixels()[static_cast<size_t>(i)] = ((i % 8 + i / 8) % 2) ? 255 : 0;
    // Called after the texels are written and before the texture is drawn.
    checker.MarkChanged();
    UiDrawList& ui = scene.GetSystem<RenderSystem>().UiList();
    // Eight texels cover eight pixels each way, so every texel lands on exactly one pixel. The
    // texture gives coverage and the red comes from the colour.
    ui.Add({Rect(10, 10, 8, 8), Rect(0, 0, 1, 1), Color(1, 0, 0, 1), checker.id()});

    // The 3D scene is drawn at 80 x 60 for a 320 x 240 picture.
    RenderOutput::SetResolutionScale(0.25f);
    Image img = Render(scene, "low-resolution");
    ASSERT_EQ(img.width, kWidth);
    EXPECT_LT(ColorDistance(Centre(img), Color::white()), 0.01f);
    // The interface: exact red and black texels, the top-left one (row 0 of the texture) empty.
    EXPECT_LT(ColorDistance(img.At(10, 17), Color::black()), 0.01f);
    // The rectangle covers rows 10 to 17 counted from the bottom, so row 17 shows texture row 0.
    // Column 1 of that row has an odd sum, 1 + 0, and is filled.
    EXPECT_LT(ColorDistance(img.At(11, 17), Color::red()), 0.01f);
    EXPECT_LT(ColorDistance(img.At(10, 16), Color::red()), 0.01f);
    // The 3D edge is blocky: the scene was drawn at a quarter of the size.
    const Vec3 edge = cam.WorldToScreenPoint({2, 0, -2});
    // Counts the visible steps between neighbours in 12 pairs around the box's right edge. A clean
    // full-size edge would jump once; scaling up spreads it over at least two steps.
    int changes = 0;
    for (int x = static_cast<int>(edge.x) - 6; x < static_cast<int>(edge.x) + 6; ++x)
        changes += ColorDistance(img.At(x, kHeight / 2), img.At(x + 1, kHeight / 2)) > 0.05f;
    EXPECT_GE(changes, 2);
    // The scale does not belong to the scene, so it would otherwise carry over into later tests.
    RenderOutput::SetResolutionScale(1.0f);
}

}  // namespace
