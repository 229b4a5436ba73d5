/*
 * Builds the HUD in a scene of its own and steps it frame by frame. Pointers, keys and screen size
 * are global, so the constructor resets them before the build and the destructor again for the
 * next test.
 */
#include "support/HudFixture.h"

HudScene::HudScene(int screenHeight, bool settle, int screenWidth) {
    Log::SetQuiet(true);
    PointerQueue::Clear();
    Input::Reset();
    MouseLook::Reset();
    // In whole pixels: a height of 1080 gives 1080 * 16 / 9 = 1920.
    Screen::width = screenWidth > 0 ? screenWidth : screenHeight * 16 / 9;
    Screen::height = screenHeight;
    scene.BeginBuild();
    scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    BuildHud(scene);
    scene.FinishLoading();
    input = scene.FindObjectOfType<InputProxy>();
    layouts = scene.FindObjectOfType<InputUIManager>();
    canvas = scene.Find("InfoCanvas")->GetComponent<Canvas>();
    if (settle) Frames(40);
}

HudScene::~HudScene() {
    PointerQueue::Clear();
    Input::Reset();
    Screen::width = 1280;
    Screen::height = 720;
    Log::SetQuiet(false);
}

void HudScene::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        loop.Step(scene, dt);
}

Vec2 HudScene::Centre(SceneObject& control) {
    const Rect r = control.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void HudScene::Show(UIType t) {
    layouts->ChangeUIType(t);
    // 40 frames are about 0.67 s.
    Frames(40);
}
