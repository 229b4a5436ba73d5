/*
 * Renders a box above a ground plane in sunlight and compares the brightness of chosen spots. Each
 * test builds the same scene, changes any shadow settings it needs before rendering, and finds its
 * spots by projecting world points through the camera that drew the picture. Comparing two spots
 * of one image avoids relying on absolute light levels.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "scene/Transform.h"

namespace {

// A floating box over a wide grey ground, lit by a slanting sun: its shadow falls at kShadowSpot.
class LightingTest : public RenderFixture {
protected:
    static constexpr Vec3 kSunDirection{1.0f, -1.0f, 0.5f};
    static constexpr Vec3 kBoxCenter{0.0f, 3.0f, 0.0f};
    // The box centre is 3 up and the sun drops 1 per step, so three steps reach the ground at (3 *
    // 1, 3 - 3 * 1, 3 * 0.5).
    static constexpr Vec3 kShadowSpot{3.0f, 0.0f, 1.5f};  // kBoxCenter + 3 * kSunDirection
    // On the other side of the box from the shadow, which covers only x from 1 to 5 and z from 0
    // to 3.
    static constexpr Vec3 kSunnySpot{-4.0f, 0.0f, -3.0f};

    // Ground and box share one material, so differences in brightness come from the lighting. The
    // scene owns the returned camera, so the pointer must not be used after the scene is gone.
    Camera* BuildScene(Scene& scene) {
        auto grey = Material::Create(Color(0.7f, 0.7f, 0.7f));
        scene.CreateObject("Ground").AddComponent<MeshRenderer>(
            MeshBuilder().Plane({60, 60}, Color::white()).Build(), grey);
        SceneObject& box = scene.CreateObject("Box");
        box.AddComponent<MeshRenderer>(MeshBuilder().Box({2, 2, 2}, Color::white()).Build(), grey);
        box.transform().SetPosition(kBoxCenter);
        AddSun(scene, kSunDirection);
        return &AddCamera(scene, {0, 12, -12}, {0, 0, 0});
    }
    float BrightnessAt(const Image& img, const Camera& cam, const Vec3& world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        return img.Brightness(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(LightingTest, GroundInTheBoxShadowIsDarkerThanGroundInTheSun) {
    for (ShadowResolution res : {ShadowResolution::VeryHigh, ShadowResolution::Low}) {
        Scene scene;
        Camera* cam = BuildScene(scene);
        RenderSettings::shadows = ShadowQuality::All;
        RenderSettings::shadowResolution = res;
        // Even the shorter distance covers the scene, as the camera is only about 17 units from
        // the origin.
        RenderSettings::shadowDistance = res == ShadowResolution::Low ? 50.0f : 100.0f;
        Image img = Render(scene, res == ShadowResolution::Low ? "shadow-low" : "shadow-very-high");
        EXPECT_LT(BrightnessAt(img, *cam, kShadowSpot), 0.75f * BrightnessAt(img, *cam, kSunnySpot));
    }
}

TEST_F(LightingTest, WithShadowsOffTheGroundIsEvenlyLit) {
    Scene scene;
    Camera* cam = BuildScene(scene);
    RenderSettings::shadows = ShadowQuality::Disable;
    Image img = Render(scene, "shadow-off");
    // Both spots have the same material and the same upward normal, so only a shadow could set
    // them apart.
    EXPECT_NEAR(BrightnessAt(img, *cam, kShadowSpot), BrightnessAt(img, *cam, kSunnySpot), 0.02f);
}

TEST_F(LightingTest, FaceTurnedToTheSunIsBrighterThanFaceTurnedAway) {
    Scene scene;
    Camera* cam = BuildScene(scene);
    // From the camera's side (-z) the box shows its top (lit), and its -z face, which the sun
    // (travelling toward +z) does not reach.
    Image img = Render(scene, "faces");
    // The box is 2 units wide, so an offset of 1 from its centre is the middle of a face.
    const float top = BrightnessAt(img, *cam, kBoxCenter + Vec3(0, 1, 0));
    const float front = BrightnessAt(img, *cam, kBoxCenter + Vec3(0, 0, -1));
    EXPECT_GT(top, front + 0.1f);
}

}  // namespace
