/*
 * Checks that a control which is hidden, disabled or deactivated while held ends its input as a
 * lifted finger would, and can be used again afterwards. The original finger or key stays down
 * while the control goes away, so the release has to come from the switching off itself. Its late
 * lift must then change nothing. Sticks are judged by their output and their images, the attack
 * button by HoldingAttack.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/HudFixture.h"
#include "ui/EventSystem.h"

namespace {
// Presses just beside `from` and moves onto it, so that the drag begins exactly at `from`.
void DragFromTo(HudScene& hud, int id, Vec2 from, Vec2 to) {
    // Three events in three frames: press, begin the drag, then move to the end.
    PointerQueue::Down(id, from - Vec2(12, 0));
    hud.Frames(1);
    PointerQueue::Move(id, from);
    hud.Frames(1);
    PointerQueue::Move(id, to);
    hud.Frames(1);
}

int Children(HudScene& hud, const char* name) {
    int n = 0;
    for (const auto& child : hud.canvas->sceneObject().Children())
        n += child->name == name;
    return n;
}

// Ended exactly as a lifted finger would have ended it: idle, output zero, no images left behind.
void ExpectReleased(HudScene& hud, BaseInputDrag& drag) {
    // State and output are checked before another frame is run; just the images get 30 frames to
    // fade.
    EXPECT_FALSE(drag.holding);
    EXPECT_EQ(drag.currentDir, Vec3::zero());
    hud.Frames(30);
    EXPECT_EQ(Children(hud, "InputCenterImg"), 0) << "the knob is gone";
    EXPECT_EQ(Children(hud, "InputOutsideImg"), 0) << "the ring is gone";
}
}  // namespace

TEST(SwitchedOff, HidingTheMoveAreaUnderAFingerLetsGoOfTheStick) {
    HudScene hud;
    MoveInput& stick = *hud.input->moveInput;
    const Vec2 start{250, 260};
    // 300 units is past the 150 radius, so the stick reports a full 1.
    DragFromTo(hud, 0, start, start + Vec2(300, 0));
    ASSERT_TRUE(stick.holding);
    ASSERT_NEAR(stick.currentDir.x, 1.0f, 1e-4f);

    hud.Show(UIType::Car);
    ASSERT_FALSE(hud.layouts->Move->activeSelf());
    ExpectReleased(hud, stick);
    // The pointer itself still exists because the finger was not lifted, but it no longer has a
    // drag target.
    EXPECT_FALSE(EventSystem::Of(hud.scene).Pointer(0)->pointerDrag) << "the finger holds nothing now";

    // Back on foot, with the first finger still down: the keys walk, and a new touch takes the stick.
    hud.Show(UIType::NoArm);
    // Had the stick still counted as held by the first finger, the key would not be expected to
    // move it.
    Input::InjectKey(Key::W, true);
    hud.Frames(1);
    EXPECT_GT(stick.currentDir.z, 0.0f) << "the keys walk again";
    Input::InjectKey(Key::W, false);
    hud.Frames(1);
    EXPECT_EQ(stick.currentDir, Vec3::zero());

    // Another pointer id, as id 0 is still down: 75 / 150 = 0.5.
    DragFromTo(hud, 1, start, start + Vec2(0, 75));
    EXPECT_TRUE(stick.holding);
    EXPECT_NEAR(stick.currentDir.z, 0.5f, 1e-4f);
    // The first finger lifting now ends nothing: its drag ended when the area went away.
    PointerQueue::Up(0, start + Vec2(300, 0));
    hud.Frames(1);
    EXPECT_TRUE(stick.holding);
    EXPECT_NEAR(stick.currentDir.z, 0.5f, 1e-4f);
    PointerQueue::Up(1, start + Vec2(0, 75));
    hud.Frames(1);
    EXPECT_FALSE(stick.holding);
}

TEST(SwitchedOff, TheCameraAreaLetsGoWhenDisabledOrDeactivatedAndCanBeTakenAgain) {
    struct Way {
        const char* what;
        std::function<void(RotateInput&, bool)> set;
    };
    // Two separate routes: switching off the component leaves its object active, while
    // deactivating the object leaves the component's own setting alone.
    const Way ways[] = {
        {"component disabled", [](RotateInput& r, bool on) { r.SetEnabled(on); }},
        {"object deactivated", [](RotateInput& r, bool on) { r.sceneObject().SetActive(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        HudScene hud;
        RotateInput& stick = *hud.input->rotateInput;
        const Vec2 start{1500, 500};
        DragFromTo(hud, 3, start, start + Vec2(0, 120));
        ASSERT_TRUE(stick.holding);
        way.set(stick, false);
        ExpectReleased(hud, stick);
        way.set(stick, true);
        // Finger 3 is still down, so finger 4 takes the area: -60 / 150 = -0.4.
        DragFromTo(hud, 4, start, start + Vec2(-60, 0));
        EXPECT_TRUE(stick.holding);
        EXPECT_NEAR(stick.currentDir.x, -0.4f, 1e-4f);
    }
}

TEST(SwitchedOff, AHeldAttackIsReleasedWhenItsButtonLeavesTheScreen) {
    struct Way {
        const char* what;
        std::function<void(HudScene&, bool)> hold;
    };
    const Way ways[] = {
        {"finger",
         [](HudScene& hud, bool down) {
             // The centre is read at each call, so a lift made while the button is hidden happens
             // at its hidden place, not where it was pressed.
             const Vec2 at = HudScene::Centre(*hud.layouts->Attack);
             if (down)
                 PointerQueue::Down(0, at);
             else
                 PointerQueue::Up(0, at);
         }},
        {"key", [](HudScene&, bool down) { Input::InjectKey(Key::J, down); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        HudScene hud;
        way.hold(hud, true);
        hud.Frames(1);
        ASSERT_TRUE(hud.input->HoldingAttack);

        hud.Show(UIType::FireArm);
        ASSERT_FALSE(hud.layouts->Attack->activeSelf());
        EXPECT_FALSE(hud.input->HoldingAttack) << "released with the button, not with the finger or key";
        // The late lift finds the attack already released and must not start it again.
        way.hold(hud, false);
        hud.Frames(1);
        EXPECT_FALSE(hud.input->HoldingAttack);

        hud.Show(UIType::NoArm);
        // A second full press and release shows that the forced release left nothing stuck.
        way.hold(hud, true);
        hud.Frames(1);
        EXPECT_TRUE(hud.input->HoldingAttack) << "the button can be pressed again";
        way.hold(hud, false);
        hud.Frames(1);
        EXPECT_FALSE(hud.input->HoldingAttack);
    }
}
