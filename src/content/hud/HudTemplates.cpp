#include "content/hud/HudTemplates.h"

#include "content/hud/HudStyle.h"
#include "game/core/TemplateManager.h"
#include "game/core/TimedDestroy.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/DamageTextScript.h"
#include "game/items/Coin.h"
#include "render/ParticleSystem.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiShapes.h"

namespace {
constexpr Color kBlood = Color::Hex(0xB0171F);
constexpr Color kCoinGold = Color::Hex(0xFFC93C);

Text& HudText(SceneObject& root, Vec2 size, int fontSize, Color color) {
    root.AddComponent<RectTransform>().SetSizeDelta(size);
    return HudTemplates::Line(root, fontSize, color, TextAnchor::MiddleCenter);
}

// The name over a Thing's head: white with a dark outline, the level after the name. Hidden
// until the Thing places it.
Template NameLabel() {
    return Template("InfoText", [](SceneObject& root) {
        Text& text = HudText(root, Vec2(420, 56), 34, Color(1, 1, 1, 0.92f));
        text.outlineColor = Color(0, 0, 0, 0.7f);
        root.SetActive(false);
    });
}

// The take (or ride) button over an arm or a vehicle near Dizor: a round translucent button with
// a hand, drawn a little below the name label.
Template TakeButton() {
    return Template("TakeImage", [](SceneObject& root) {
        RectTransform& rt = root.AddComponent<RectTransform>();
        rt.SetSizeDelta(Vec2(HudStyle::kButton, HudStyle::kButton));
        rt.SetPivot(Vec2(0.5f, 1.25f));
        Image& face = root.AddComponent<Image>();
        face.SetShape(UiShape::Circle);
        face.color = HudStyle::kButtonFace;
        SceneObject& icon = root.CreateChild("Icon");
        icon.AddComponent<RectTransform>().SetSizeDelta(Vec2(HudStyle::kButton, HudStyle::kButton) *
                                                        HudStyle::kIconFraction);
        Image& hand = icon.AddComponent<Image>();
        hand.SetShape(UiShape::Hand);
        hand.color = HudStyle::kIcon;
        hand.raycastTarget = false;
        root.AddComponent<Button>().targetGraphic = Ref<Graphic>(hand);
        root.SetActive(false);
    });
}

// "+N" in gold, flying to the counter.
Template FlyingCoin() {
    return Template("Coin", [](SceneObject& root) {
        HudText(root, Vec2(300, 70), 48, kCoinGold);
        root.AddComponent<Coin>();
    });
}

// The knob and ring are put straight under the canvas and placed by the drag in screen units;
// they never take a touch themselves, so a second finger can still press the buttons beneath.
Template StickImage(const char* name, UiShape shape, float size, float alpha) {
    return Template(name, [=](SceneObject& root) {
        RectTransform& rt = root.AddComponent<RectTransform>();
        rt.SetSizeDelta(Vec2(size, size));
        Image& image = root.AddComponent<Image>();
        image.SetShape(shape);
        image.color = Color(1, 1, 1, alpha);
        image.raycastTarget = false;
    });
}

// A short spray of red drops thrown up and out, falling back under gravity.
Template Blood() {
    return Template("Blood", [](SceneObject& root) {
        // The copy is placed unrotated; the spray points up from a child of its own.
        SceneObject& spray = root.CreateChild("Spray");
        spray.transform().SetLocalRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
        ParticleSystem& ps = spray.AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.3f;
        ps.rateOverTime = 0.0f;
        ps.bursts = {{0.0f, 18}};
        ps.startLifetime = 0.55f;
        ps.startSpeed = 3.2f;
        ps.startSize = 0.13f;
        ps.variation = 0.35f;
        ps.startColor = kBlood;
        ps.gravityModifier = 1.0f;
        ps.shapeAngle = 55.0f;
        ps.shapeRadius = 0.08f;
        ps.sizeOverLifetimeEnd = 0.4f;
        ps.colorOverLifetimeEnd = Color(0.7f, 0.7f, 0.7f, 0.0f);
        root.AddComponent<TimedDestroy>(1.2f);
    });
}

Template DamageNumber() {
    return Template("DamageText", [](SceneObject& root) {
        RectTransform& rt = root.AddComponent<RectTransform>();
        rt.SetSizeDelta(Vec2(260, 72));
        Text& text = root.AddComponent<Text>();
        text.fontSize = 46;
        text.alignment = TextAnchor::MiddleCenter;
        text.wrap = false;
        text.color = Color::white();
        text.raycastTarget = false;
        Outline& outline = root.AddComponent<Outline>();
        outline.effectDistance = Vec2(3.0f, -3.0f);
        DamageText& number = root.AddComponent<DamageText>();
        number.ThisText = Ref<Text>(text);
        number.ThisOutline = Ref<Outline>(outline);
    });
}
}  // namespace

Text& HudTemplates::Line(SceneObject& obj, int fontSize, Color color, TextAnchor alignment) {
    Text& text = obj.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.wrap = false;
    text.color = color;
    text.outlineColor = HudStyle::kTextShadow;
    text.outlineWidth = 2.0f;
    text.raycastTarget = false;
    return text;
}

Template HudTemplates::ShownNumber() {
    return Template("DamageTextScript", [](SceneObject& root) {
        Text& text = HudText(root, Vec2(200, 56), 36, Color::white());
        root.AddComponent<DamageTextScript>().text = Ref<Text>(text);
    });
}

void HudTemplates::RegisterStickImages() {
    Resources::AddTemplate("InputCenterImg",
                           StickImage("InputCenterImg", UiShape::Circle, HudStyle::kKnobSize, 0.55f));
    Resources::AddTemplate("InputOutsideImg",
                           StickImage("InputOutsideImg", UiShape::Ring, HudStyle::kRingSize, 0.5f));
}

void HudTemplates::Fill(TemplateManager& templates) {
    templates.Blood = Blood();
    templates.DamageText = DamageNumber();
    templates.InfoText = NameLabel();
    templates.TakeImage = TakeButton();
    // Its hand is drawn now, while the scene loads, not in the frame the first arm is laid out.
    UiShapes::Get(UiShape::Hand);
    templates.Coin = FlyingCoin();
}
