#include <gtest/gtest.h>

#include "support/HudFixture.h"
#include "ui/EventSystem.h"

namespace {
bool Within(const SceneObject* hit, const SceneObject& control) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->sceneObject() == &control) return true;
    return false;
}
}  // namespace

// A thumb in the corner between the round top buttons presses neither, as with every round control.
TEST(TopButtons, TheShopAndSettingsButtonsTakeTouchesOnlyInsideTheirCircles) {
    HudScene hud;
    const EventSystem& events = EventSystem::Of(hud.scene);
    for (const char* name : {"ShopOpen", "SettingsOpen"}) {
        SceneObject* button = hud.scene.Find(name);
        ASSERT_TRUE(button) << name;
        const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 centre = HudScene::Centre(*button);
        EXPECT_TRUE(Within(events.RaycastTop(centre), *button)) << name;
        // Inside the square, outside the circle.
        for (const Vec2 corner : {Vec2(0.45f, 0.45f), Vec2(-0.45f, -0.45f)})
            EXPECT_FALSE(
                Within(events.RaycastTop(centre + Vec2(corner.x * r.width, corner.y * r.height)), *button))
                << name;
    }
}
