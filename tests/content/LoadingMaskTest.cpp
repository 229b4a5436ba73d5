/*
 * Drags a finger across the loading text of the main scene and checks that the drag still turns
 * the camera while the mask is drawn above the game. Each queued pointer event is given a frame of
 * its own before the next one is sent.
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/input/InputProxy.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Image.h"
#include "ui/PointerQueue.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

TEST(LoadingMask, TouchesReachTheGameWhileTheCityFadesIn) {
    Log::SetQuiet(true);
    PointerQueue::Clear();
    RegisterContent();
    ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
    FrameLoop loop;
    const auto step = [&] { loop.StepActive(1.0f / 60.0f); };
    // Five frames come to about 0.08 s, so the mask is still more than half opaque when the drag
    // begins.
    for (int i = 0; i < 5; ++i)
        step();
    Scene& scene = *SceneManager::Active();
    Transform* label = scene.Find("MaskCanvas")->transform().Find("Mask/LoadText");
    ASSERT_TRUE(label);
    Image& mask = *label->parent()->sceneObject().GetComponent<Image>();
    const Rect r = label->sceneObject().GetComponent<RectTransform>()->ScreenRect();
    const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};

    // A drag that starts on the label turns the camera, as it would once the mask is gone.
    PointerQueue::Down(0, at - Vec2(12, 0));
    step();
    PointerQueue::Move(0, at);
    step();
    PointerQueue::Move(0, at + Vec2(0, 60));
    step();
    // With the mask already gone the drag would prove nothing about touches passing through it, so
    // its state is checked first.
    ASSERT_TRUE(mask.isActiveAndEnabled());
    ASSERT_GT(mask.color.a, 0.5f) << "still early in the fade";
    RotateInput& look = *scene.FindObjectOfType<InputProxy>()->rotateInput;
    EXPECT_TRUE(look.holding);
    EXPECT_GT(look.currentDir.z, 0.0f);
    PointerQueue::Up(0, at + Vec2(0, 60));
    step();
    SceneManager::Unload();
    Log::SetQuiet(false);
}
