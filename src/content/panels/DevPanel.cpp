/*
 * Builds the developer panel and the invisible corner button that counts taps towards it. The
 * panel carries a Cheat component, and its buttons and toggle call that component through captured
 * references. Cheat therefore has to be added before the controls that capture it. The corner spot
 * lives on the HUD instead of the panel, so it can still be tapped while the panel is inactive.
 */
#include "content/panels/DevPanel.h"

#include "content/panels/PanelButton.h"
#include "game/ads/AdUnitHolder.h"
#include "game/dev/Cheat.h"
#include "game/dev/OnCheat.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {
constexpr Color kFace = Color::Hex(0x3A4656);
constexpr Color kAccent = Color::Hex(0xFFD23F);

// `call` is a pointer to a Cheat method. The reference is captured by value and tested at click
// time, so a click after the component is gone does nothing.
template <class Call>
void Wire(Button& button, Ref<Cheat> cheat, Call call) {
    button.onClick.AddListener([cheat, call] {
        if (cheat) (cheat.get()->*call)();
    });
}

// "Ads off" with a check mark that shows while advertisements are off.
Toggle& AdsOffToggle(SceneObject& panel, Ref<Cheat> cheat) {
    SceneObject& obj = PanelButton::Face(panel, "AdToggle", "Ads off", Vec2(0.5f, 1), Vec2(0, -430),
                                         Vec2(420, 76), kFace, Color::white(), 30);
    SceneObject& mark = obj.CreateChild("Check");
    RectTransform& rt = mark.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    rt.SetSizeDelta(Vec2(36, 36));
    rt.SetAnchoredPosition(Vec2(40, 0));
    Image& check = mark.AddComponent<Image>();
    check.SetShape(UiShape::Circle);
    check.color = kAccent;
    // The mark must not take the tap meant for the toggle beneath it.
    check.raycastTarget = false;
    Toggle& toggle = obj.AddComponent<Toggle>();
    toggle.graphic = Ref<Graphic>(check);
    toggle.SetIsOnWithoutNotify(false);
    // The new value is ignored: a change just asks Cheat to flip its own setting, so whoever syncs
    // the check mark to that setting should do so without notifying, or this runs again.
    toggle.onValueChanged.AddListener([cheat](bool) {
        if (cheat) cheat->ChangeAdEnable();
    });
    return toggle;
}
}  // namespace

void DevPanel::Add(SceneObject& panelCanvas, SceneObject& hud) {
    // The holder gets its own object in the scene, so deactivating the panel below does not reach
    // it.
    panelCanvas.scene().CreateObject("AdUnitHolder").AddComponent<AdUnitHolder>();

    SceneObject& panel = panelCanvas.CreateChild("Cheat");
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    rt.SetPivot(Vec2(0, 0.5f));
    rt.SetSizeDelta(Vec2(480, 520));
    rt.SetAnchoredPosition(Vec2(24, 0));
    Image& back = panel.AddComponent<Image>();
    back.SetShape(UiShape::RoundedBox);
    back.color = Color::Hex(0x101820, 0.92f);
    Cheat& cheat = panel.AddComponent<Cheat>();
    Ref<Cheat> target(cheat);

    // Face always adds an Image, so the result can be dereferenced. The heading is transparent and
    // takes no taps.
    PanelButton::Face(panel, "Title", "Developer", Vec2(0.5f, 1), Vec2(0, -50), Vec2(420, 60),
                      Color(0, 0, 0, 0), kAccent, 36)
        .GetComponent<Image>()
        ->raycastTarget = false;
    // The three buttons sit 96 units apart and are 76 tall, which leaves gaps of 20.
    Wire(PanelButton::Add(panel, "TapMoneyMax", "Get 1000000 coins", Vec2(0.5f, 1), Vec2(0, -140),
                          Vec2(420, 76), kFace, Color::white(), 30),
         target, &Cheat::TapMoneyMax);
    Wire(PanelButton::Add(panel, "Warp", "Warp", Vec2(0.5f, 1), Vec2(0, -236), Vec2(420, 76), kFace,
                          Color::white(), 30),
         target, &Cheat::Warp);
    Wire(PanelButton::Add(panel, "ResetData", "Reset data", Vec2(0.5f, 1), Vec2(0, -332), Vec2(420, 76),
                          Color::Hex(0x8C2F39), Color::white(), 30),
         target, &Cheat::ResetData);
    cheat.AdToggle = Ref<Toggle>(AdsOffToggle(panel, target));
    // Closed only after everything is built and wired.
    panel.SetActive(false);

    SceneObject& spot = hud.CreateChild("OnCheat");
    RectTransform& srt = spot.AddComponent<RectTransform>();
    srt.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    srt.SetPivot(Vec2(0, 1));
    srt.SetSizeDelta(Vec2(110, 110));
    srt.SetAnchoredPosition(Vec2(0, 0));
    // Zero alpha hides the spot, while its image still covers the 110-unit square that is to be
    // tapped.
    spot.AddComponent<Image>().color = Color(0, 0, 0, 0);
    OnCheat& taps = spot.AddComponent<OnCheat>();
    taps.c = target;
    Ref<OnCheat> counter(taps);
    spot.AddComponent<Button>().onClick.AddListener([counter] {
        if (counter) counter->Tap();
    });
}
