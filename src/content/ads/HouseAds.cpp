#include "content/ads/HouseAds.h"

#include "content/SceneMask.h"
#include "content/Translated.h"
#include "content/hud/UiPlace.h"
#include "content/panels/PanelButton.h"
#include "game/ads/HouseAdPresenter.h"
#include "game/ads/MyAds.h"
#include "game/ads/NewAdsManager.h"
#include "game/ads/RewardedAdButton.h"
#include "game/core/InfoCanvas.h"
#include "game/dev/DebugText.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
constexpr Color kAccent = Color::Hex(0xFFD23F);
constexpr Color kInk = Color::Hex(0x1B222C);

Text& Label(SceneObject& obj, int fontSize, Color color) {
    Text& text = obj.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

// Over everything but the scene's own mask: the interstitial comes while a reset covers the world.
void Overlay(Scene& scene) {
    SceneObject& canvasObj = scene.CreateObject("AdCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.UseReferenceResolution(Vec2(1280, 720), 0.5f);
    canvas.sortingOrder = 50;
    HouseAdPresenter& presenter = canvasObj.AddComponent<HouseAdPresenter>();

    SceneObject& panelObj = canvasObj.CreateChild("HouseAd");
    SceneMask::Stretch(panelObj);
    // Takes every touch: nothing reaches the game while an advertisement is on.
    panelObj.AddComponent<Image>().color = Color::Hex(0x0D1B2A, 0.97f);
    SceneObject& card = panelObj.CreateChild("Card");
    UiPlace::At(card, Vec2(0.5f, 0.5f), Vec2(0, 10), Vec2(640, 520));
    Image& cardFace = card.AddComponent<Image>();
    cardFace.SetShape(UiShape::RoundedBox);
    cardFace.color = Color::Hex(0x27476E);
    cardFace.raycastTarget = false;

    SceneObject& pictureObj = card.CreateChild("Picture");
    UiPlace::At(pictureObj, Vec2(0.5f, 0.5f), Vec2(0, 50), Vec2(360, 360));
    Image& picture = pictureObj.AddComponent<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    SceneObject& titleObj = card.CreateChild("Title");
    UiPlace::At(titleObj, Vec2(0.5f, 0), Vec2(0, 70), Vec2(600, 80));
    Text& title = Label(titleObj, 48, kAccent);
    SceneObject& countObj = card.CreateChild("Countdown");
    UiPlace::At(countObj, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(400, 300));
    Text& countdown = Label(countObj, 200, kAccent);

    Button& close = PanelButton::Add(panelObj, "AdClose", "Close", Vec2(1, 1), Vec2(-110, -60), Vec2(180, 80),
                                     Color::Hex(0xF2F2F2), kInk, 32);
    Ref<HouseAdPresenter> target(presenter);
    close.onClick.AddListener([target] {
        if (target) target->Close();
    });

    presenter.Panel = Ref<SceneObject>(panelObj);
    presenter.Picture = Ref<Image>(picture);
    presenter.Title = Ref<Text>(title);
    presenter.Countdown = Ref<Text>(countdown);
    presenter.CloseButton = Ref<SceneObject>(close.sceneObject());
}

// At the right edge under the coins, above the arc of action buttons and right of the death
// panel at 16:9 and 4:3 alike; it waits past the edge.
void RewardedButton(SceneObject& hud) {
    // The button slides by its local position: a point at the corner to measure it from keeps it
    // at the right edge on screens of any width.
    SceneObject& root = hud.CreateChild("RewardedAdButton");
    UiPlace::At(root, Vec2(1, 1), Vec2(0, 0), Vec2(0, 0));
    Button& button = PanelButton::Add(root, "ShowRewardedAd", "Revive", Vec2(0.5f, 0.5f), Vec2(-200, -195),
                                      Vec2(320, 130), kAccent, kInk, 40);
    RectTransform* caption =
        button.sceneObject().transform().GetChild(0).sceneObject().GetComponent<RectTransform>();
    if (caption) caption->SetAnchors(Vec2(0, 0.45f), Vec2(1, 1));
    SceneObject& valueObj = button.sceneObject().CreateChild("Value");
    RectTransform& vrt = valueObj.AddComponent<RectTransform>();
    vrt.SetAnchors(Vec2(0, 0), Vec2(1, 0.5f));
    vrt.SetSizeDelta(Vec2(0, 0));
    Text& value = Label(valueObj, 34, kInk);
    value.text = "1000c";
    SceneObject& hide = root.CreateChild("HideTransform");
    UiPlace::At(hide, Vec2(0.5f, 0.5f), Vec2(220, -195), Vec2(0, 0));

    RewardedAdButton& offer = root.AddComponent<RewardedAdButton>();
    // The first offer a few seconds into play, then one period shown and at least one hidden.
    offer.ui = UpdateInterval(30.0f, 25.0f);
    offer.ButtonObj = Ref<SceneObject>(button.sceneObject());
    offer.text = Ref<Text>(value);
    offer.HideTransform = Ref<Transform>(hide.transform());
    Ref<RewardedAdButton> target(offer);
    button.onClick.AddListener([target] {
        if (target) target->ShowRewardedAd();
    });
}

// Bottom left, small, empty until the advertisement code writes to it.
void LogOverlay(SceneObject& hud) {
    SceneObject& obj = hud.CreateChild("DebugText");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 0), Vec2(0, 0));
    rt.SetPivot(Vec2(0, 0));
    rt.SetSizeDelta(Vec2(520, 300));
    rt.SetAnchoredPosition(Vec2(24, 24));
    Text& text = obj.AddComponent<Text>();
    text.fontSize = 22;
    text.alignment = TextAnchor::LowerLeft;
    text.color = Color(1, 1, 1, 0.75f);
    text.raycastTarget = false;
    obj.AddComponent<DebugText>().tmp = Ref<Text>(text);
}
}  // namespace

void HouseAds::Add(Scene& scene) {
    scene.CreateObject("NewAdsManager").AddComponent<NewAdsManager>();
    Overlay(scene);
    InfoCanvas* hud = scene.FindObjectOfType<InfoCanvas>();
    if (!hud) {
        Log::Warning("advertisements: no HUD canvas; no rewarded-advertisement button");
        return;
    }
    RewardedButton(hud->sceneObject());
    // At the top centre of the HUD.
    AddBanner(hud->sceneObject(), Vec2(0.5f, 1), Vec2(0, -150));
    LogOverlay(hud->sceneObject());
}

void HouseAds::AddBanner(SceneObject& canvas, Vec2 anchor, Vec2 position) {
    SceneObject& holder = canvas.CreateChild("MyAds");
    MyAds& ads = holder.AddComponent<MyAds>();
    Button& banner = PanelButton::Add(canvas, "Banner", "More games", anchor, position, Vec2(360, 84),
                                      Color::Hex(0x2E86DE), Color::white(), 36);
    Ref<MyAds> target(ads);
    banner.onClick.AddListener([target] {
        if (target) target->OpenUrl();
    });
    ads.AdObjs = {Ref<SceneObject>(banner.sceneObject())};
    banner.sceneObject().SetActive(false);
}
