#include <gtest/gtest.h>

#include "content/TitleScene.h"
#include "scene/SceneManager.h"
#include "scene/Screen.h"
#include "support/MainSceneRun.h"

// A replay taps where the dump says; a centre outside the window is a tap that reaches nothing.
TEST(ControlReach, EveryListedControlHasItsCentreInsideTheWindowWhileTheHudSlides) {
    MainSceneRun game({}, AdFill::Never);
    const struct {
        bool title;
        int frames;
    } moments[] = {{false, 5}, {false, 10}, {false, 15}, {false, 90}, {true, 30}};  // frames run on
    for (const auto& m : moments) {
        if (m.title) {
            ASSERT_TRUE(SceneManager::LoadNow(TitleScene::kName));
        }
        game.Frames(m.frames);
        const nlohmann::json dump = game.Dump();
        SCOPED_TRACE(std::string(m.title ? "title" : "main") + " at frame " + dump["frame"].dump());
        ASSERT_FALSE(dump["controls"].empty());
        for (const nlohmann::json& c : dump["controls"]) {
            const double x = c["at"][0].get<double>(), y = c["at"][1].get<double>();
            EXPECT_TRUE(x >= 0 && y >= 0 && x <= Screen::width && y <= Screen::height) << c.dump();
        }
    }
}
