#include <gtest/gtest.h>

#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "support/QuietMain.h"

// High over the city the haze thins with the camera's height, so a pilot sees the city; down on
// the street again it is the scene's own.
TEST(FlightHaze, TheHazeThinsAsTheCameraClimbsAndComesBackOnTheStreet) {
    QuietMain game;
    game.Frames(10);
    Scene& scene = *game.scene;
    DizorController* dizor = DizorController::Ins(scene);
    LerpCamera* rig = LerpCamera::Ins(scene);
    ASSERT_TRUE(dizor && rig && rig->thisCamera);
    const float streetEnd = RenderSettings::fogEndDistance;
    EXPECT_LE(streetEnd, 300.0f) << "the street's haze is already thin";
    const struct {
        float height;
        float atLeast, atMost;
    } cases[] = {{150.0f, streetEnd + 600.0f, 2000.0f}, {0.0f, streetEnd, streetEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Riding a plane: the camera follows a point that high.
        dizor->transform().SetPosition(Vec3(0, c.height, 0));
        for (int i = 0; i < 90; ++i) {
            dizor->transform().SetPosition(Vec3(0, c.height, 0));
            game.Frames(1);
        }
        EXPECT_GT(rig->thisCamera->transform().position().y, c.height);
        EXPECT_GE(RenderSettings::fogEndDistance, c.atLeast);
        EXPECT_LE(RenderSettings::fogEndDistance, c.atMost);
        // Clear air well down toward the ground below.
        if (c.height > 0.0f) {
            EXPECT_GT(RenderSettings::fogStartDistance, 0.4f * c.height);
        }
    }
}
