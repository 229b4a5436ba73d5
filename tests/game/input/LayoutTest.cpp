/*
 * Checks where the HUD's controls stand and which are switched on in the nine layouts, at rest and
 * in mid-slide. Show leaves the controls at their final places, while ChangeUIType starts slides,
 * queued in cQ, that later Frames calls carry forward. Tests of interrupted slides therefore use
 * ChangeUIType and step 6 frames before they interfere. Expected places come from the layouts' own
 * records, found through the control's transform.
 */
#include <gtest/gtest.h>

#include "support/HudFixture.h"

namespace {
const char* const kControls[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                                 "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};

// The name must be one that Find resolves: a failed EXPECT does not leave the function, and the
// result is dereferenced next.
SceneObject& Control(HudScene& hud, const std::string& name) {
    Transform* t = hud.canvas->sceneObject().transform().Find(name);
    EXPECT_TRUE(t) << name;
    return t->sceneObject();
}

const UIPos& Record(HudScene& hud, const std::string& name) {
    const UIPos* ui = hud.layouts->Record(Control(hud, name).transform());
    EXPECT_TRUE(ui) << name;
    return *ui;
}

Vec3 At(HudScene& hud, const std::string& name) {
    return Control(hud, name).transform().localPosition();
}
}  // namespace

class EveryLayout : public ::testing::TestWithParam<int> {};

TEST_P(EveryLayout, ShowsItsControlsAtTheirPlacesAndSwitchesTheOthersOff) {
    HudScene hud;
    const auto t = static_cast<UIType>(GetParam());
    // Unlike ChangeUIType, Show returns with the slides finished, so the places can be compared
    // exactly, without a tolerance.
    hud.Show(t);
    for (const char* name : kControls) {
        const bool shown = InputUIManager::Shows(t, name);
        const UIPos& rec = Record(hud, name);
        EXPECT_EQ(Control(hud, name).activeSelf(), shown) << name;
        const Vec3 target = shown ? rec.showPos : rec.hidePos;
        EXPECT_EQ(At(hud, name), target) << name;
    }
}

// Range leaves out its end, so the layouts run from 0 to 8.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, ::testing::Range(0, 9));

TEST(Layouts, ControlsStandWhereTheyWereBuiltAndHideAtTheirSideCorners) {
    HudScene hud;
    EXPECT_EQ(hud.layouts->uiPos.size(), 13u);
    // Both corners lie 200 units outside the canvas on each axis: 960 + 200 = 1160 and 540 + 200 =
    // 740. Right is in the left group together with Left.
    for (const char* name : {"Aim", "Turn", "GetOff", "Right", "Left"})
        EXPECT_EQ(Record(hud, name).hidePos, Vec3(-1160, -740, 0)) << name;
    for (const char* name : {"Fire", "Throw", "Attack", "Back", "Stop", "Move", "TankFire", "Accel"})
        EXPECT_EQ(Record(hud, name).hidePos, Vec3(1160, -740, 0)) << name;
    // Shown places are inside the 1920 x 1080 canvas, whose origin is its centre (the Move area is
    // placed by its corner).
    for (const char* name : kControls) {
        const Vec3 p = Record(hud, name).showPos;
        EXPECT_LE(std::fabs(p.x), 960.0f) << name;
        EXPECT_LE(std::fabs(p.y), 540.0f) << name;
    }
}

TEST(Layouts, ASecondChangeWithinAQuarterSecondContinuesFromWhereTheSlidesStopped) {
    HudScene hud;
    hud.layouts->ChangeUIType(UIType::FireArm);
    EXPECT_EQ(hud.layouts->cQ.size(), 13u);
    hud.Frames(6);
    // Attack is on its way out and Aim on its way in. The places are copied here because the next
    // change moves both controls at once.
    const Vec3 attack = At(hud, "Attack"), aim = At(hud, "Aim");
    ASSERT_NE(attack, Record(hud, "Attack").showPos);
    ASSERT_NE(attack, Record(hud, "Attack").hidePos);
    ASSERT_TRUE(Control(hud, "Attack").activeSelf());

    hud.layouts->ChangeUIType(UIType::NoArm);
    // Still 13 and not 26: the second change replaces the running slides instead of adding to
    // them.
    EXPECT_EQ(hud.layouts->cQ.size(), 13u);
    // The new slide took its first step at once, from where the old one stopped.
    const float k = 2.0f / 60.0f;
    // NoArm turns the directions round, so Attack now heads for its shown place and Aim for its
    // hidden one.
    const Vec3 show = Record(hud, "Attack").showPos, hide = Record(hud, "Aim").hidePos;
    EXPECT_NEAR(At(hud, "Attack").x, attack.x + (show.x - attack.x) * k, 1e-3f);
    EXPECT_NEAR(At(hud, "Attack").y, attack.y + (show.y - attack.y) * k, 1e-3f);
    EXPECT_NEAR(At(hud, "Aim").x, aim.x + (hide.x - aim.x) * k, 1e-3f);
    for (int i = 0; i < 40; ++i) {
        hud.Frames(1);
        // A leftover of the first change would switch Attack off when its hiding ended, hence the
        // check after each frame.
        ASSERT_TRUE(Control(hud, "Attack").activeSelf()) << "frame " << i;
    }
    EXPECT_EQ(At(hud, "Attack"), show);
    EXPECT_FALSE(Control(hud, "Aim").activeSelf());
    EXPECT_EQ(At(hud, "Aim"), hide);
}

TEST(Layouts, AValueOutsideTheNineStopsEverySlideInPlace) {
    // The nearest values on either side of the valid 0 to 8.
    for (int bad : {9, -1}) {
        HudScene hud;
        hud.layouts->ChangeUIType(UIType::Car);
        hud.Frames(6);
        std::vector<std::pair<Vec3, bool>> before;
        for (const char* name : kControls)
            before.emplace_back(At(hud, name), Control(hud, name).activeSelf());
        hud.layouts->ChangeUIType(bad);
        EXPECT_TRUE(hud.layouts->cQ.empty());
        // Long enough for the Car slides to have finished, had they not been stopped.
        hud.Frames(40);
        for (size_t i = 0; i < std::size(kControls); ++i) {
            EXPECT_EQ(At(hud, kControls[i]), before[i].first) << bad << " " << kControls[i];
            EXPECT_EQ(Control(hud, kControls[i]).activeSelf(), before[i].second)
                << bad << " " << kControls[i];
        }
    }
}

TEST(Layouts, AChangeAskedBeforeInitializationEndsInTheEmptyHandedLayout) {
    // The false leaves the layouts uninitialized until frames are run.
    HudScene hud(1080, false);
    ASSERT_FALSE(hud.layouts->Initialized);
    hud.layouts->ChangeUIType(UIType::FireArm);
    hud.Frames(40);
    ASSERT_TRUE(hud.layouts->Initialized);
    for (const char* name : kControls)
        EXPECT_EQ(Control(hud, name).activeSelf(), InputUIManager::Shows(UIType::NoArm, name)) << name;
}

TEST(Layouts, AccelStaysOnAfterHidingWhenTheRightCornerIsMoved) {
    HudScene hud(1080, false);
    hud.layouts->RightHidePos = Vec3(1300, -800, 0);
    hud.Frames(40);
    hud.Show(UIType::Car);
    hud.Show(UIType::NoArm);
    // Accel goes to the unmoved corner, not to (1300, -800, 0).
    EXPECT_EQ(At(hud, "Accel"), Vec3(1160, -740, 0));
    EXPECT_TRUE(Control(hud, "Accel").activeSelf());
    EXPECT_FALSE(Control(hud, "Back").activeSelf());
}

TEST(Layouts, ADestroyedControlIsLeftOutOfEverySlide) {
    HudScene hud;
    // Copied while the control exists, because Record looks it up through the control itself.
    const UIPos fire = Record(hud, "Fire");
    Destroy(Control(hud, "Fire"));
    hud.Frames(1);
    ASSERT_FALSE(hud.layouts->Fire);
    hud.layouts->ChangeUIType(UIType::FireArm);
    EXPECT_EQ(hud.layouts->cQ.size(), 12u);
    // The old record still names the destroyed control, so this asks for its slide directly, past
    // ChangeUIType.
    hud.layouts->StartSlide(fire, true);
    EXPECT_EQ(hud.layouts->cQ.size(), 12u) << "no slide for a control that is gone";
    hud.Frames(40);
    for (const char* name : {"Turn", "Aim", "Throw", "Move"})
        EXPECT_EQ(At(hud, name), Record(hud, name).showPos) << name;
}
