/*
 * Loads the main scene once for each graphics level in the table and checks that resolution, city,
 * sea, shadows and the camera's clear mode all follow the level.
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/city/You.h"
#include "game/core/World.h"
#include "render/Camera.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/Screen.h"

namespace {
struct Expected {
    GraphicsLevel level;
    float resolutionScale;  // 1280 x 720 over divisor 2 or 4
    bool detailedCity, detailedSea;
    ShadowQuality shadows;
    // Switching shadows off leaves the map's resolution as it was.
    ShadowResolution shadowResolution;
    CameraClearFlags clear;
};
}  // namespace

TEST(GraphicsLevel, EveryGroupOfTheMainSceneTakesTheLevel) {
    Log::SetQuiet(true);
    RegisterContent();
    // Set before loading, as the expected scales are relative to a height of 720: 640 / 720 is
    // about 0.89 and 320 / 720 about 0.44.
    Screen::width = 1280;
    Screen::height = 720;
    const Expected table[] = {
        {GraphicsLevel::High, 640.0f / 720.0f, true, true, ShadowQuality::All, ShadowResolution::VeryHigh,
         CameraClearFlags::Skybox},
        {GraphicsLevel::Low, 320.0f / 720.0f, false, false, ShadowQuality::Disable,
         ShadowResolution::VeryHigh, CameraClearFlags::SolidColor},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(GraphicsLevelName(e.level));
        MainScene::SetGraphics(e.level);
        // Asserted, as the active scene is dereferenced next; the level has to be chosen before
        // the load.
        ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
        const Scene& scene = *SceneManager::Active();
        EXPECT_FLOAT_EQ(RenderOutput::resolutionScale(), e.resolutionScale);
        EXPECT_EQ(You::Ins(scene)->LowPerformance, !e.detailedCity);
        // Exactly one of the two water objects may be active.
        EXPECT_EQ(World::Ins(scene)->WaterPro->activeSelf(), e.detailedSea);
        EXPECT_EQ(World::Ins(scene)->WaterBasic->activeSelf(), !e.detailedSea);
        EXPECT_EQ(RenderSettings::shadows, e.shadows);
        EXPECT_EQ(RenderSettings::shadowDistance, 100.0f);
        EXPECT_EQ(RenderSettings::shadowResolution, e.shadowResolution);
        EXPECT_EQ(Camera::main(scene)->clearFlags, e.clear);
    }
    // These settings are static and would otherwise carry over into later tests.
    MainScene::SetGraphics(std::nullopt);
    SceneManager::Unload();
    RenderSettings::Reset();
    RenderOutput::SetResolutionScale(1.0f);
}
