#include <gtest/gtest.h>

#include <map>

#include "content/ContentRegistry.h"
#include "content/GraphicsLevel.h"
#include "content/MainScene.h"
#include "device/DataDirectory.h"
#include "render/HeadlessGlContext.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "support/TempFolder.h"

// The low city brings the far stand-ins nearer; whatever they are made of, the Low frame must send
// the driver less than the High one from the street, from above and from over the sea.
TEST(LowDetailDraw, TheLowCitySendsFewerTrianglesThanTheHighOne) {
    Log::SetQuiet(true);
    RegisterContent();
    TempFolder data;
    DataDirectory::Set(data.path);
    Screen::width = 320;
    Screen::height = 180;
    std::string error;
    auto gl = HeadlessGlContext::Create(320, 180, error);
    ASSERT_TRUE(gl) << "the headless renderer is unavailable: " << error;
    struct Case {
        const char* where;
        Viewpoint at;
    };
    const Case cases[] = {
        {"street", {Vec3(600, 1.7f, 0), 270, 6}},
        {"60 up", {Vec3(600, 60, -80), 300, 35}},
        {"over the sea", {Vec3(1500, 120, 40), 270, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::map<GraphicsLevel, int64_t> triangles;
        for (GraphicsLevel level : {GraphicsLevel::Low, GraphicsLevel::High}) {
            MainScene::SetViewpoint(c.at);
            MainScene::SetGraphics(level);
            ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
            Scene& scene = *SceneManager::Active();
            FrameLoop loop;
            loop.SetRendering(true);
            // The cells switch and build over the first seconds; both levels get the same time.
            for (int i = 0; i < 150; ++i)
                loop.Step(scene, 1.0f / 60.0f);
            triangles[level] = scene.GetSystem<RenderSystem>().LastStats().triangles;
            SceneManager::Unload();
        }
        EXPECT_GT(triangles[GraphicsLevel::Low], 0);
        EXPECT_LT(triangles[GraphicsLevel::Low], triangles[GraphicsLevel::High]);
    }
    MainScene::SetViewpoint(std::nullopt);
    MainScene::SetGraphics(std::nullopt);
    RenderSettings::Reset();
    RenderOutput::SetResolutionScale(1.0f);
    DataDirectory::Set({});
}
