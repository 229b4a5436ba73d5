/*
 * Checks that keys and the mouse drive the same input state as the controls on the screen. Events
 * are injected, a frame is run, and the sticks and holding flags are read. A key works through
 * whichever control the present layout shows, so its meaning changes with the layout, and a panel
 * over the HUD cuts it off.
 */
#include <gtest/gtest.h>

#include "support/HudFixture.h"
#include "ui/Image.h"

namespace {
// The frame lets the change take effect before the caller reads anything. A key stays held until
// it is injected as up, so successive calls build combinations.
void Press(HudScene& hud, Key k, bool down) {
    Input::InjectKey(k, down);
    hud.Frames(1);
}
}  // namespace

TEST(DesktopControls, WasdWalksTheStickUntilAFingerTakesIt) {
    HudScene hud;
    MoveInput& stick = *hud.input->moveInput;
    Press(hud, Key::W, true);
    Press(hud, Key::D, true);
    // The diagonal is scaled to the same length as a straight walk: two parts of about 0.354 make
    // 0.5, which shift then raises to 1.
    EXPECT_NEAR(stick.currentDir.x, 0.5f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(stick.currentDir.z, 0.5f * 0.70710678f, 1e-4f);
    Press(hud, Key::LeftShift, true);
    EXPECT_NEAR(stick.currentDir.Magnitude(), 1.0f, 1e-4f) << "shift runs";
    // A finger on the stick wins over the keys.
    PointerQueue::Down(0, {238, 260});
    PointerQueue::Move(0, {250, 260});
    hud.Frames(1);
    // Moving 75 pixels lower gives half deflection straight back. W, D and shift are still held
    // and would give a full run forward and right, so the reading can only come from the finger.
    PointerQueue::Move(0, {250, 185});
    hud.Frames(1);
    EXPECT_NEAR(stick.currentDir.z, -0.5f, 1e-4f);
    EXPECT_NEAR(stick.currentDir.x, 0.0f, 1e-4f);
    PointerQueue::Up(0, {250, 185});
    Press(hud, Key::W, false);
    Press(hud, Key::D, false);
    // Shift is still down here, and alone it gives no direction.
    EXPECT_EQ(stick.currentDir, Vec3::zero());
}

TEST(DesktopControls, AKeyPressesOnlyAControlOnScreenAndReleasesIt) {
    HudScene hud;
    Press(hud, Key::L, true);
    EXPECT_FALSE(hud.input->HoldingFire) << "no Fire control on foot with empty hands";
    Press(hud, Key::L, false);
    Press(hud, Key::J, true);
    EXPECT_TRUE(hud.input->HoldingAttack);
    Press(hud, Key::J, false);
    EXPECT_FALSE(hud.input->HoldingAttack);

    // The same W key now reaches the accelerator, because the layout has replaced the stick it
    // moved before.
    hud.Show(UIType::Car);
    Press(hud, Key::W, true);
    EXPECT_TRUE(hud.input->HoldingAccel) << "W drives where the walking stick is gone";
    EXPECT_EQ(hud.input->moveInput->currentDir, Vec3::zero());
    Press(hud, Key::Left, true);
    EXPECT_TRUE(hud.input->HandlingLeft);
    Press(hud, Key::Space, true);
    EXPECT_TRUE(hud.input->HoldingStop);
    Press(hud, Key::W, false);
    Press(hud, Key::Left, false);
    Press(hud, Key::Space, false);
    EXPECT_FALSE(hud.input->HoldingAccel || hud.input->HandlingLeft || hud.input->HoldingStop);
}

TEST(DesktopControls, ArrowsAndTheRightMouseTurnTheCamera) {
    HudScene hud;
    RotateInput& stick = *hud.input->rotateInput;
    Press(hud, Key::Right, true);
    EXPECT_EQ(stick.currentDir, Vec3(1, 0, 0));
    Press(hud, Key::Right, false);
    EXPECT_EQ(stick.currentDir, Vec3::zero());
    // 30 pixels in a frame turn the rig by 30 x 0.2 degrees: the stick value times 150 degrees a second.
    MouseLook::Inject(true, {30, 0});
    hud.Frames(1);
    // The wanted turn is 6 degrees and a full stick gives 150 / 60 = 2.5 degrees a frame, so the
    // stick value is 2.4. Mouse turning must not be limited to 1.
    EXPECT_NEAR(stick.currentDir.x * 150.0f / 60.0f, 30 * 0.2f, 1e-3f);
    MouseLook::Inject(false, {});
    hud.Frames(1);
    EXPECT_EQ(stick.currentDir, Vec3::zero());
}

TEST(DesktopControls, FireHeldAcrossTheSwapOfTheArmsLayoutAndTheTanksKeepsFiring) {
    HudScene hud;
    hud.Show(UIType::FireArm);
    Press(hud, Key::L, true);
    ASSERT_TRUE(hud.input->HoldingFire);
    // Getting into the tank: Fire slides out while the tank's gun slides in, the key held all along.
    hud.Show(UIType::Tank);
    // Both controls feed the one flag, so letting go of the outgoing one must not clear what the
    // incoming one has set.
    EXPECT_TRUE(hud.input->HoldingFire) << "the gun's control took the held key over";
    hud.Show(UIType::FireArm);
    EXPECT_TRUE(hud.input->HoldingFire) << "and back again";
    Press(hud, Key::L, false);
    EXPECT_FALSE(hud.input->HoldingFire);
}

TEST(DesktopControls, KeysLeaveTheHudAloneWhileAPanelCoversIt) {
    HudScene hud;
    // A panel canvas over the HUD, as the shop and the settings dim the game.
    SceneObject& panelCanvas = hud.scene.CreateObject("PanelCanvas");
    Canvas& canvas = panelCanvas.AddComponent<Canvas>();
    canvas.UseReferenceResolution(Vec2(1280, 720), 0.5f);
    canvas.sortingOrder = 10;
    SceneObject& cover = panelCanvas.CreateChild("Dimmer");
    RectTransform& rt = cover.AddComponent<RectTransform>();
    // Anchored to opposite corners with no extra size, the image covers the whole canvas, and the
    // sorting order puts it above the HUD.
    rt.SetAnchors(Vec2(0, 0), Vec2(1, 1));
    rt.SetSizeDelta(Vec2(0, 0));
    cover.AddComponent<Image>();
    cover.SetActive(false);
    hud.Frames(1);

    Press(hud, Key::J, true);
    ASSERT_TRUE(hud.input->HoldingAttack);
    cover.SetActive(true);
    hud.Frames(1);
    EXPECT_FALSE(hud.input->HoldingAttack) << "a covered control is let go, as a finger's would be";
    // Released and pressed anew, so that a fresh press is tested under the panel and not only the
    // key held since before it.
    Press(hud, Key::J, false);
    Press(hud, Key::J, true);
    EXPECT_FALSE(hud.input->HoldingAttack);
    Press(hud, Key::J, false);
    Press(hud, Key::W, true);
    Press(hud, Key::Right, true);
    EXPECT_EQ(hud.input->moveInput->currentDir, Vec3::zero()) << "no walking under the panel";
    EXPECT_EQ(hud.input->rotateInput->currentDir, Vec3::zero()) << "nor turning";
    Press(hud, Key::W, false);
    Press(hud, Key::Right, false);

    hud.Show(UIType::Car);
    Press(hud, Key::W, true);
    EXPECT_FALSE(hud.input->HoldingAccel);
    Press(hud, Key::W, false);

    // W was let go under the panel, so the press that follows is a new one.
    cover.SetActive(false);
    Press(hud, Key::W, true);
    EXPECT_TRUE(hud.input->HoldingAccel) << "the keys work again once the panel is gone";
    Press(hud, Key::W, false);
}
