#pragma once

#include <gtest/gtest.h>

#include "app/Input.h"
#include "app/MouseLook.h"
#include "content/hud/Hud.h"
#include "game/core/TemplateManager.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/PointerQueue.h"
#include "ui/RectTransform.h"

// The real HUD on a screen of the given height (16:9), so that its canvas scale is height / 1080;
// unless told otherwise it plays until the first layout has slid into place.
struct HudScene {
    Scene scene;
    FrameLoop loop;
    InputProxy* input = nullptr;
    InputUIManager* layouts = nullptr;
    Canvas* canvas = nullptr;

    explicit HudScene(int screenHeight = 1080, bool settle = true) {
        Log::SetQuiet(true);
        PointerQueue::Clear();
        Input::Reset();
        MouseLook::Reset();
        Screen::width = screenHeight * 16 / 9;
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
    ~HudScene() {
        PointerQueue::Clear();
        Input::Reset();
        Screen::width = 1280;
        Screen::height = 720;
        Log::SetQuiet(false);
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, dt);
    }
    float scale() const { return canvas->scaleFactor(); }
    // The screen point at the centre of a control.
    static Vec2 Centre(SceneObject& control) {
        const Rect r = control.GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Waits out every slide after asking for a layout.
    void Show(UIType t) {
        layouts->ChangeUIType(t);
        Frames(40);
    }
};
