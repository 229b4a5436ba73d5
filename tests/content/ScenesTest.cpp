/*
 * Walks from the title scene into the main scene through the start button, then checks that the
 * main scene has its managers, fog, camera and city cells in place. The order matters: the fog
 * settings are global and are read once under each scene, and the city gets half a second more
 * before its cell detail is examined.
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "content/TitleScene.h"
#include "game/city/You.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/player/DizorController.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "game/ui/DeadPanelManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/SceneMove.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Button.h"

TEST(Scenes, TheTitlesStartControlLeadsIntoTheCity) {
    Log::SetQuiet(true);
    RegisterContent();
    ASSERT_EQ(DefaultSceneName(), TitleScene::kName);
    ASSERT_TRUE(SceneManager::LoadNow(TitleScene::kName));
    FrameLoop loop;
    EXPECT_EQ(RenderSettings::fogEndDistance, 7.0f);
    // The title runs for a second before its button is looked up and invoked directly, without a
    // pointer event.
    for (int i = 0; i < 60; ++i)
        loop.StepActive(1.0f / 60);
    Button* start = SceneManager::Active()->FindObjectOfType<Button>();
    ASSERT_TRUE(start);
    start->onClick.Invoke();
    // The active scene is fetched again on each pass because the change of scene replaces it; the
    // loop gives up after 60 frames, and the assertion that follows reports the failure.
    for (int i = 0; i < 60 && !SceneManager::Active()->FindObjectOfType<You>(); ++i)
        loop.StepActive(1.0f / 60);

    Scene& main = *SceneManager::Active();
    ASSERT_TRUE(main.FindObjectOfType<You>()) << "the main scene replaced the title";
    EXPECT_EQ(SceneMove::Ins(main)->currentScene, Scenes::Main);
    EXPECT_EQ(RenderSettings::fogStartDistance, 2.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance, 200.0f);
    for (bool present : {World::Ins(main) != nullptr, Arms::Ins(main) != nullptr,
                         Enemys::Ins(main) != nullptr, Vehicles::Ins(main) != nullptr,
                         InfoCanvas::Ins(main) != nullptr, TemplateManager::Ins(main) != nullptr,
                         DeadPanelManager::Ins(main) != nullptr, MaskPanel::Ins(main) != nullptr})
        EXPECT_TRUE(present);
    EXPECT_TRUE(World::Ins(main)->WaterPro);
    EXPECT_TRUE(World::Ins(main)->WaterBasic);
    Camera* camera = Camera::main(main);
    ASSERT_TRUE(camera);
    // Dizor starts at the origin and the game camera follows him from behind and above.
    Vec3 eye = camera->transform().position();
    // Height is left out of the distance, so only the offset along the ground has to stay under 6
    // units.
    EXPECT_LT(Vec3::Distance(Vec3(eye.x, 0, eye.z), Vec3::zero()), 6.0f) << "the camera is near the origin";
    EXPECT_LT(eye.z, 0.0f) << "behind Dizor, who faces +z";
    EXPECT_NE(DizorController::Ins(main), nullptr);
    EXPECT_GE(camera->farClipPlane, 3000.0f) << "far enough for the outer rings";
    EXPECT_EQ(&You::Ins(main)->sceneObject(), &camera->sceneObject());

    for (int i = 0; i < 30; ++i)
        loop.StepActive(1.0f / 60);
    ASSERT_TRUE(You::Ins(main)->currentL1);
    EXPECT_LT(Vec3::Distance(You::Ins(main)->currentL1->transform().position(), Vec3::zero()), 40.0f);
    // Near detail, unless the stored city detail (Low on a first run) drops it for the stand-ins.
    const bool low = You::Ins(main)->LowPerformance;
    EXPECT_EQ(You::Ins(main)->currentL1->lodLevel, low ? -1 : 0);
    EXPECT_EQ(You::Ins(main)->currentL1->Parent->lodLevel, low ? 2 : -1);
    SceneManager::Unload();
}
