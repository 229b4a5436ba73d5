/*
 * Drives the on-screen sticks and the relative aim drag with queued pointer events and checks the
 * direction they report. An event takes effect in the frame run after it is queued, so the helpers
 * step one frame per event. The move and camera sticks measure from where the drag began, while
 * the aim drag measures from the previous event. In each case the output is in canvas units
 * divided by 150.
 */
#include <gtest/gtest.h>

#include "support/HudFixture.h"
#include "game/input/IgnoreRaycast.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"

namespace {
// Presses just beside `at` and moves onto it, so that the drag begins exactly at `at`.
void BeginDragAt(HudScene& hud, int id, Vec2 at) {
    // Press and move need separate frames, and the 12 pixels between them are enough to begin a
    // drag.
    PointerQueue::Down(id, at - Vec2(12, 0));
    hud.Frames(1);
    PointerQueue::Move(id, at);
    hud.Frames(1);
}

void MoveTo(HudScene& hud, int id, Vec2 at) {
    PointerQueue::Move(id, at);
    hud.Frames(1);
}

int Knobs(HudScene& hud) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& child : hud.canvas->sceneObject().Children())
        n += child->name == "InputCenterImg";
    return n;
}

// Up on the screen becomes z, and y stays exactly 0.
void ExpectDir(const Vec3& d, float x, float z) {
    EXPECT_NEAR(d.x, x, 1e-4f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(d.z, z, 1e-4f);
}
}  // namespace

// The parameter is the screen height: 1080 gives scale 1 and 2160 gives scale 2.
class StickAtScale : public ::testing::TestWithParam<int> {};

TEST_P(StickAtScale, ReportsCanvasUnitsOverTheRadiusWithTheKnobHeldAtTheRim) {
    HudScene hud(GetParam());
    const float s = hud.scale();
    ASSERT_FLOAT_EQ(s, GetParam() / 1080.0f);
    MoveInput& stick = *hud.input->moveInput;
    // At scale 2 the drag starts at pixel (500, 520), the same spot in canvas units.
    const Vec2 start = Vec2(250, 260) * s;
    BeginDragAt(hud, 0, start);
    ASSERT_TRUE(stick.holding);
    ExpectDir(stick.currentDir, 0, 0);
    const Vec3 ring = stick.InputOutsideImg_Obj->transform().position();
    EXPECT_NEAR(ring.x, start.x, 1e-3f);
    EXPECT_NEAR(ring.y, start.y, 1e-3f);

    // 300 units is twice the radius, so the output stops at 1 and the knob at 150.
    MoveTo(hud, 0, start + Vec2(300, 0) * s);
    ExpectDir(stick.currentDir, 1, 0);
    const Vec3 knob = stick.InputCenterImg_Obj->transform().position();
    EXPECT_NEAR(knob.x, start.x + 150 * s, 1e-3f);
    EXPECT_NEAR(knob.y, start.y, 1e-3f);

    // Targets are offsets from the start, not from the last place: 75 / 150 = 0.5.
    MoveTo(hud, 0, start + Vec2(0, 75) * s);
    ExpectDir(stick.currentDir, 0, 0.5f);
    EXPECT_NEAR(stick.InputCenterImg_Obj->transform().position().y, start.y + 75 * s, 1e-3f);

    // On the diagonal the length is limited, not each axis, which leaves 0.7071 on both.
    MoveTo(hud, 0, start + Vec2(-300, -300) * s);
    EXPECT_NEAR(stick.currentDir.Magnitude(), 1.0f, 1e-4f);
    ExpectDir(stick.currentDir, -0.70710678f, -0.70710678f);
}

INSTANTIATE_TEST_SUITE_P(CanvasScale, StickAtScale, ::testing::Values(1080, 2160));

TEST(Stick, ReleaseZeroesTheOutputAtOnceWhileKnobAndRingFadeAway) {
    HudScene hud;
    RotateInput& stick = *hud.input->rotateInput;
    const Vec2 start{1500, 500};
    BeginDragAt(hud, 3, start);
    MoveTo(hud, 3, start + Vec2(0, 120));
    ASSERT_NEAR(stick.currentDir.z, 0.8f, 1e-4f);
    // These refs turn false once the images are destroyed, so they can be tested after the stick
    // has let go.
    Ref<SceneObject> knob = stick.InputCenterImg_Obj, ring = stick.InputOutsideImg_Obj;

    PointerQueue::Up(3, start + Vec2(0, 120));
    hud.Frames(1);
    ExpectDir(stick.currentDir, 0, 0);
    EXPECT_FALSE(stick.holding);
    ASSERT_TRUE(knob && ring);
    EXPECT_TRUE(knob->GetComponent<IgnoreRaycast>());
    EXPECT_TRUE(ring->GetComponent<IgnoreRaycast>());
    hud.Frames(5);
    ASSERT_TRUE(knob && ring);
    // Six frames after the lift the ring is more than half faded but not yet gone.
    EXPECT_LT(ring->GetComponent<Image>()->color.a, 0.5f);
    EXPECT_GT(ring->GetComponent<Image>()->color.a, 0.0f);
    hud.Frames(25);
    EXPECT_FALSE(knob);
    EXPECT_FALSE(ring);
}

TEST(Stick, ASecondFingerOnADraggedStickNeitherMovesTheRingNorSpawnsImages) {
    HudScene hud;
    MoveInput& stick = *hud.input->moveInput;
    BeginDragAt(hud, 0, {250, 260});
    MoveTo(hud, 0, {250 + 150, 260});
    Ref<SceneObject> knob = stick.InputCenterImg_Obj;
    const Vec3 ring = stick.InputOutsideImg_Obj->transform().position();
    const int knobs = Knobs(hud);
    ASSERT_EQ(knobs, 1);
    BeginDragAt(hud, 1, {500, 400});
    MoveTo(hud, 1, {520, 400});
    // Comparing the objects themselves would also catch a knob that had been replaced while the
    // count stayed at one.
    EXPECT_EQ(stick.InputCenterImg_Obj.get(), knob.get());
    EXPECT_EQ(Knobs(hud), knobs);
    EXPECT_EQ(stick.InputOutsideImg_Obj->transform().position(), ring);
}

TEST(RelativeDrag, ReportsTheStepSinceTheLastEventAndHoldsTheAimPressed) {
    HudScene hud;
    // The aim control is switched off in the starting layout and could not be pressed there.
    hud.Show(UIType::FireArm);
    SceneObject& aim = *hud.layouts->Aim;
    ASSERT_TRUE(aim.activeInHierarchy());
    UseInput& drag = *hud.input->aimInput;
    const Vec2 c = HudScene::Centre(aim);
    PointerQueue::Down(0, c);
    hud.Frames(1);
    EXPECT_TRUE(hud.input->HoldingAim);
    MoveTo(hud, 0, c + Vec2(12, 0));
    ASSERT_TRUE(drag.holding);
    ExpectDir(drag.offSet, 0, 0);
    // 42 - 12 = 30 units since the last event, and 30 / 150 = 0.2.
    MoveTo(hud, 0, c + Vec2(42, 0));
    ExpectDir(drag.offSet, 0.2f, 0);
    ExpectDir(drag.currentDir, 0.2f, 0);
    // The event system drops a move that goes nowhere; the drag itself must still report zero.
    PointerEventData unmoved = *EventSystem::Of(hud.scene).Pointer(0);
    drag.OnDrag(unmoved);
    ExpectDir(drag.offSet, 0, 0);
    EXPECT_TRUE(hud.input->HoldingAim) << "dragging on the aim control keeps it pressed";
    PointerQueue::Up(0, c + Vec2(42, 0));
    hud.Frames(1);
    EXPECT_FALSE(hud.input->HoldingAim);
}
