#pragma once

#include <gtest/gtest.h>

// What tests of the HUD drive it with comes along: pointers, keys, the screen.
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

// The real HUD on a screen of the given height (16:9 unless a width is given), so that its canvas
// scale is height / 1080; unless told otherwise it plays until the first layout has slid into place.
struct HudScene {
    Scene scene;
    FrameLoop loop;
    InputProxy* input = nullptr;
    InputUIManager* layouts = nullptr;
    Canvas* canvas = nullptr;

    explicit HudScene(int screenHeight = 1080, bool settle = true, int screenWidth = 0);
    ~HudScene();

    void Frames(int n, float dt = 1.0f / 60.0f);
    float scale() const { return canvas->scaleFactor(); }
    // The screen point at the centre of a control.
    static Vec2 Centre(SceneObject& control);
    // Waits out every slide after asking for a layout.
    void Show(UIType t);
};
