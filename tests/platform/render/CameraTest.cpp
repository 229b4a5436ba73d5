/*
 * Checks how a camera turns world points into viewport fractions and pixels, and pixels back into
 * rays and world points. The fixture builds a new scene and camera for each test after setting the
 * process-wide screen size, which the projection depends on. Expected values are worked out by
 * hand, or come from sending a pixel out along a ray and projecting it back.
 */
#include "render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/Scene.h"
#include "scene/Screen.h"
#include "scene/Transform.h"

namespace {

// A 90-degree camera at the origin looking down +z on a 1280 x 720 screen: at distance d the view
// is d high either side of the centre and d * 16/9 wide.
class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        // Screen outlives each test, and the last test here leaves it at 800 x 400, so the size
        // must be set again every time.
        Screen::width = 1280;
        Screen::height = 720;
        cam = &scene.CreateObject("Camera").AddComponent<Camera>();
        cam->fieldOfView = 90.0f;
        cam->nearClipPlane = 0.5f;
    }
    Scene scene;
    Camera* cam = nullptr;
};

void ExpectNear(const Vec3& got, const Vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(CameraTest, WorldPointsLandOnHandComputedViewportAndScreenPoints) {
    const float a = 16.0f / 9.0f;
    struct Case {
        Vec3 world;
        Vec3 viewport;
        Vec3 screen;
    };
    // For {5, 2.5, 10} the view reaches 10 up from the centre, so y is 0.5 + 0.5 * 2.5 / 10 =
    // 0.625 of the height, and 0.625 * 720 = 450 pixels.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}, {640, 360, 10}},
        {{0, 10, 10}, {0.5f, 1.0f, 10}, {640, 720, 10}},       // top edge
        {{0, -4, 4}, {0.5f, 0.0f, 4}, {640, 0, 4}},            // bottom edge
        {{10 * a, 0, 10}, {1.0f, 0.5f, 10}, {1280, 360, 10}},  // right edge
        {{-2 * a, -2, 2}, {0.0f, 0.0f, 2}, {0, 0, 2}},         // bottom-left corner: the screen origin
        {{5, 2.5f, 10}, {0.5f + 0.5f * 5 / (10 * a), 0.625f, 10}, {640 + 640 * 5 / (10 * a), 450, 10}},
        // Behind the camera: negative depth, and the picture is mirrored through the centre.
        {{1, 0, -10}, {0.5f - 0.5f * 1 / (10 * a), 0.5f, -10}, {640 - 640 * 1 / (10 * a), 360, -10}},
        {{0, 5, -5}, {0.5f, 0.0f, -5}, {640, 0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")");
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
        // Starts from the expected viewport point, not the computed one, so an error in the
        // projection above cannot spread into this check.
        ExpectNear(cam->ViewportToScreenPoint(c.viewport), c.screen, 0.05f);
    }
}

TEST_F(CameraTest, MovedAndTurnedCameraProjectsInItsOwnFrame) {
    // Turned 90 degrees about y the camera looks down +x; its right is then -z.
    cam->transform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(0, 90, 0));
    ExpectNear(cam->WorldToScreenPoint({11, 2, 3}), {640, 360, 10}, 0.05f);
    // One unit toward -z is one unit to this camera's right, so x must pass the centre while y
    // stays on it.
    const Vec3 right = cam->WorldToViewportPoint({11, 2, 2});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndComesBackToTheSamePixel) {
    cam->fieldOfView = 60.0f;
    cam->transform().SetPositionAndRotation({-3, 4, 5}, Quat::Euler(20, -35, 0));
    for (Vec3 pixel : {Vec3(640, 360, 0), Vec3(0, 0, 0), Vec3(1279, 719, 0), Vec3(100, 600, 0)}) {
        const Ray ray = cam->ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        const Vec3 onNear = cam->WorldToScreenPoint(ray.origin);
        // The z of a screen point is depth along the view, not distance from the eye, so it equals
        // the near plane even for corner pixels.
        EXPECT_NEAR(onNear.z, cam->nearClipPlane, 1e-3f);
        for (float d : {1.0f, 25.0f, 400.0f}) {
            const Vec3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
        }
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({pixel.x, pixel.y, 12})),
                   {pixel.x, pixel.y, 12}, 0.05f);
    }
    const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform().forward(), 1e-5f);
}

TEST_F(CameraTest, PixelSizeFollowsTheProcessWideScreen) {
    Screen::width = 800;
    Screen::height = 400;
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_EQ(cam->pixelHeight(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // At depth 10 the view is 10 high and 10 * 2 = 20 wide either side of the centre, so x = 20
    // lands on the right edge, 800.
    ExpectNear(cam->WorldToScreenPoint({20, 0, 10}), {800, 200, 10}, 0.05f);
}

}  // namespace
