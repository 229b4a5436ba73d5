/*
 * Builds the full-screen cover shown during a reset and the two death panel buttons that start
 * one. Add creates the cover transparent and hands its image and text to the Reset component it
 * returns. That component is then passed to AddDeadPanelControls, so Add must run first.
 */
#include "content/panels/ResetCover.h"

#include "content/SceneMask.h"
#include "content/Translated.h"
#include "content/panels/PanelButton.h"
#include "game/save/Reset.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
constexpr Color kCover = Color::Hex(0x101820);
constexpr Color kHint = Color::Hex(0xFFD23F);
}  // namespace

Reset& ResetCover::Add(SceneObject& canvasObject) {
    SceneObject& root = canvasObject.CreateChild("Reset");
    SceneMask::Stretch(root);
    SceneObject& panelObj = root.CreateChild("ResetPanel");
    SceneMask::Stretch(panelObj);
    Image& panel = panelObj.AddComponent<Image>();
    SceneObject& hintObj = panelObj.CreateChild("Hint");
    RectTransform& hrt = hintObj.AddComponent<RectTransform>();
    hrt.SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
    hrt.SetSizeDelta(Vec2(0, 100));
    Text& hint = hintObj.AddComponent<Text>();
    hint.text = "Resetting the world...";
    Translated(hintObj, "Resetting the world...");
    hint.fontSize = 48;
    hint.alignment = TextAnchor::MiddleCenter;
    // Starts with zero alpha, like the cover, so nothing shows before a reset.
    hint.color = Color(kHint.r, kHint.g, kHint.b, 0);
    hint.raycastTarget = false;

    Reset& reset = root.AddComponent<Reset>();
    // Both colours share their red, green and blue, so a blend from one to the other changes
    // opacity alone.
    reset.HideColor = Color(kCover.r, kCover.g, kCover.b, 0);
    reset.ShowColor = Color(kCover.r, kCover.g, kCover.b, 1);
    panel.color = reset.HideColor;
    // While transparent, the full-screen panel must not swallow taps meant for what lies beneath.
    panel.raycastTarget = false;
    reset.Panel = Ref<Image>(panel);
    reset.Hint = Ref<Text>(hint);
    return reset;
}

void ResetCover::AddDeadPanelControls(SceneObject& deadPanel, Reset& reset) {
    Ref<Reset> target(reset);
    // Centres 360 apart and widths of 330 leave a gap of 30 between the two buttons.
    Button& withAd = PanelButton::Add(deadPanel, "TapReset", "Reset", Vec2(0.5f, 0), Vec2(-180, 110),
                                      Vec2(330, 110), Color::Hex(0xFFD23F), Color::Hex(0x1B222C), 40);
    withAd.onClick.AddListener([target] {
        if (target) target->TapReset();
    });
    Button& noAd = PanelButton::Add(deadPanel, "NoAdReset", "Reset without ad", Vec2(0.5f, 0), Vec2(180, 110),
                                    Vec2(330, 110), Color::Hex(0x3A4656), Color::white(), 30);
    noAd.onClick.AddListener([target] {
        if (target) target->NoAdReset();
    });
}
