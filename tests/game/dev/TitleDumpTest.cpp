/*
 * Loads the title scene in place of the main one, checks that its dump lists Start alone and at
 * the centre of its rectangle, and that a tap there leads back into the main scene.
 */
#include <gtest/gtest.h>

#include "content/MainScene.h"
#include "content/TitleScene.h"
#include "game/ui/SceneMove.h"
#include "scene/Engine.h"
#include "scene/SceneManager.h"
#include "scene/Screen.h"
#include "support/MainSceneRun.h"
#include "ui/RectTransform.h"

namespace {
using Json = nlohmann::json;

// The pointer leads into dump, so the dump must outlive it; null means no control has that name.
const Json* Listed(const Json& dump, const std::string& name) {
    for (const Json& c : dump["controls"])
        if (c["name"] == name) return &c;
    return nullptr;
}
}  // namespace

TEST(TitleDump, ListsStartAtItsCentreAndATapThereEntersTheCity) {
    MainSceneRun game({}, AdFill::Never);
    ASSERT_TRUE(SceneManager::LoadNow(TitleScene::kName));
    game.Frames(60);
    const Json dump = game.Dump();
    const Json* start = Listed(dump, "Start");
    ASSERT_TRUE(start) << dump["controls"].dump();
    EXPECT_EQ(dump["controls"].size(), 1u) << "no banner without a service, nothing else to tap";

    // The centre in window pixels from the top left: the control's own rectangle, turned over.
    const SceneObject* obj = game.scene().Find("Start");
    ASSERT_TRUE(obj);
    const Rect r = obj->GetComponent<RectTransform>()->ScreenRect();
    // The rectangle counts from the bottom left: with y 100 and height 60 the centre is 130 up,
    // and the dump should say Screen::height - 130.
    EXPECT_NEAR((*start)["at"][0].get<double>(), r.x + r.width / 2, 0.01);
    EXPECT_NEAR((*start)["at"][1].get<double>(), Screen::height - (r.y + r.height / 2), 0.01);
    EXPECT_GT((*start)["at"][1].get<double>(), Screen::height / 2.0) << "Start sits in the lower half";

    ASSERT_TRUE(game.Tap("Start"));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Looked up afresh on each pass, since the load replaces the scene and the objects in
            // it.
            const SceneMove* move = game.scene().FindObjectOfType<SceneMove>();
            return move && move->currentScene == Scenes::Main;
        },
        3.0f))
        << "the tap faded the title out and loaded the main scene";
    EXPECT_FALSE(Listed(game.Dump(), "Start"));
}
