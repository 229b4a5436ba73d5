/*
 * Checks the two kinds of floating damage numbers. One is instantiated from a template, placed
 * under the HUD canvas and faded step by step; the other comes from ShowDamage, follows a point in
 * the world and lives for about a second. The tests keep a Ref to each number's object, because
 * the numbers destroy themselves while frames run and raw component pointers then dangle.
 */
#include <gtest/gtest.h>

#include "game/core/InfoCanvas.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/DamageTextScript.h"
#include "game/enemies/ShowDamage.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "support/HudFixture.h"
#include "ui/Outline.h"
#include "ui/Text.h"

namespace {
// The Ref turns false once the number is destroyed, while the text pointer does not. Test the Ref
// before reading the text.
struct Shown {
    Ref<SceneObject> number;
    Text* text;
};

Shown ShowNumber(HudScene& hud, float value) {
    TemplateManager* templates = hud.scene.FindObjectOfType<TemplateManager>();
    SceneObject& obj = hud.scene.Instantiate(templates->DamageText, Vec3::zero(), Quat::identity());
    obj.GetComponent<DamageText>()->Initialize(value, DamageText::BlueDamage, Vec3(0, 1, 5));
    return {Ref<SceneObject>(obj), obj.GetComponent<Text>()};
}
}  // namespace

class FadeAtFrameRate : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FadeAtFrameRate, FadesInAFixedNumberOfStepsThenGoesInTheNextFrame) {
    const auto [fps, steps] = GetParam();
    const float dt = 1.0f / static_cast<float>(fps);
    HudScene hud;
    hud.Frames(1, dt);
    Shown shown = ShowNumber(hud, 12);
    float alpha = shown.text->color.a;
    ASSERT_LT(alpha, 1.0f) << "the first step is taken when the number is made";
    int frames = 0;
    // Step 1 happens at creation, so at 60 fps frames 1 to 71 take steps 2 to 72 and frame 72
    // destroys the number, which makes the frame count equal the step count. The limit of 500
    // turns a number that never goes into a failure instead of a hang.
    while (shown.number && frames < 500) {
        hud.Frames(1, dt);
        ++frames;
        if (!shown.number) break;
        const float drop = alpha - shown.text->color.a;
        EXPECT_GT(drop, 0.0f) << "frame " << frames;
        alpha = shown.text->color.a;
    }
    EXPECT_EQ(frames, steps) << "destroyed in the frame after the last of " << steps << " steps";
    EXPECT_EQ(alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DamageNumber, FadeAtFrameRate,
                         ::testing::Values(std::pair{60, 72}, std::pair{30, 44}));

TEST(DamageNumber, ShowsTheRoundedValueOutlinedUnderEveryOtherHudElement) {
    HudScene hud;
    // The halves pin the rounding rule: 0.5 gives 1 and 1234.5 gives 1235, where rounding to even
    // would give 0 and 1234.
    const std::pair<float, const char*> cases[] = {
        {59.6f, "60"}, {7.0f, "7"}, {59.4f, "59"}, {0.5f, "1"}, {1234.5f, "1235"}};
    for (const auto& [value, text] : cases) {
        Shown shown = ShowNumber(hud, value);
        EXPECT_EQ(shown.text->text, text) << value;
        EXPECT_EQ(shown.number->GetComponent<Outline>()->effectColor, DamageText::BlueDamage);
        EXPECT_EQ(shown.number->transform().parent(), &InfoCanvas::Ins(hud.scene)->transform());
        // Earlier siblings are drawn first, so index 0 puts the number beneath the rest. Numbers
        // from earlier cases are still there, so each new one must go in front of them.
        EXPECT_EQ(shown.number->transform().GetSiblingIndex(), 0);
        EXPECT_FALSE(shown.text->raycastTarget) << "a number never swallows a touch";
    }
}

TEST(DamageNumber, ShownWithOneDecimalForASecondAndHiddenWhileBehindTheCamera) {
    HudScene hud;
    SceneObject& eye = hud.scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
    eye.AddComponent<LerpCamera>();
    hud.Frames(1);
    SceneObject& ahead = hud.scene.CreateObject("Ahead");
    ahead.transform().SetPosition(Vec3(0, 0, 6));
    SceneObject& behind = hud.scene.CreateObject("Behind");
    behind.transform().SetPosition(Vec3(0, 0, -6));
    ShowDamage* show = ShowDamage::Ins(hud.scene);
    DamageTextScript* seen = show->Show(ahead.transform(), 7);
    DamageTextScript* unseen = show->Show(behind.transform(), 12.34f);
    ASSERT_TRUE(seen && unseen);
    EXPECT_EQ(seen->text->text, "7.0");
    EXPECT_EQ(unseen->text->text, "12.3");
    for (const DamageTextScript* s : {seen, unseen}) {
        // On each axis the number may start up to half a unit below its target's coordinate, and
        // not above it.
        const Vec3 offset = s->p - (s == seen ? Vec3(0, 0, 6) : Vec3(0, 0, -6));
        for (const float o : {offset.x, offset.y, offset.z}) {
            EXPECT_GE(o, -0.5f);
            EXPECT_LE(o, 0.0f);
        }
    }
    Ref<SceneObject> a(seen->sceneObject()), b(unseen->sceneObject());
    hud.Frames(1);
    EXPECT_TRUE(seen->text->enabled());
    EXPECT_FALSE(unseen->text->enabled());
    // This makes 59 frames with both numbers alive; three more make 62 with both gone, so the
    // exact last frame is left open.
    hud.Frames(58);
    EXPECT_TRUE(a && b);
    hud.Frames(3);
    EXPECT_FALSE(a) << "gone after a second";
    EXPECT_FALSE(b) << "also when never seen";
}
