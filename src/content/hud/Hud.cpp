/*
 * Builds the main scene's HUD in code, as one canvas object whose children carry both the pictures
 * and the game components that work on them. BuildHud first registers the stick images and fills
 * the TemplateManager, then creates the canvas with its input and layout components, which
 * HudControls::Build takes by reference. The helpers add the children and hand the game components
 * references to their texts, images and markers. The order of those calls decides what draws on
 * top and what gets a touch first.
 */
#include "content/hud/Hud.h"

#include "audio/AudioSource.h"
#include "content/hud/HudControls.h"
#include "content/hud/HudIcons.h"
#include "content/hud/HudStyle.h"
#include "content/hud/HudTemplates.h"
#include "content/hud/RoundButton.h"
#include "content/hud/UiPlace.h"
#include "content/settings/SettingsPanel.h"
#include "content/shop/ShopPanel.h"
#include "content/sound/Synth.h"
#include "game/arms/SniperMask.h"
#include "game/core/HaveText.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/enemies/ShowDamage.h"
#include "game/input/DesktopControls.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "game/items/CoinHolder.h"
#include "game/player/HPManager.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// Anchor and pivot are both the top left corner, so `fromTop` is the distance from the screen's
// top edge to the top of the line; it is negated because y grows upwards.
Text& StatusLine(SceneObject& canvasObject, const char* name, float fromTop, int fontSize, Color color) {
    SceneObject& obj = canvasObject.CreateChild(name);
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    rt.SetPivot(Vec2(0, 1));
    rt.SetSizeDelta(Vec2(900, fontSize * 1.4f));
    rt.SetAnchoredPosition(Vec2(48, -fromTop));
    return HudTemplates::Line(obj, fontSize, color, TextAnchor::MiddleLeft);
}

// Health at the top left, the name of the held arm under it.
void StatusLines(SceneObject& canvasObject) {
    // The box is 44 * 1.4 = 61.6 units high and ends 97.6 below the top, just clear of the next
    // line at 100. A larger font here means moving that line down.
    Text& hp = StatusLine(canvasObject, "HpText", 36, 44, Color(1, 1, 1, 0.9f));
    hp.sceneObject().AddComponent<HPManager>().HpText = Ref<Text>(hp);
    Text& held = StatusLine(canvasObject, "HaveText", 100, 34, HudStyle::kAccent);
    held.sceneObject().AddComponent<HaveText>().t = Ref<Text>(held);
}

// The lock-on sight, centred, with markers at two corners that follow its animated size.
void Sight(SceneObject& canvasObject) {
    SceneObject& obj = canvasObject.CreateChild("Site");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetSizeDelta(Vec2(600, 600));
    Image& frame = obj.AddComponent<Image>();
    frame.sprite = HudIcons::SightFrame();
    frame.type = Image::Type::Sliced;
    frame.fillCenter = false;
    // Without this the 600-unit frame would take touches in the middle of the screen wherever no
    // control lies over it.
    frame.raycastTarget = false;
    SiteManager& site = obj.AddComponent<SiteManager>();
    // The component has to exist before this line, since the frame's starting colour is read from
    // it.
    frame.color = site.ClearColor;
    // The registry's in-sight test reads the frame through these two markers.
    ThingManager& things = canvasObject.scene().CreateObject("ThingManager").AddComponent<ThingManager>();
    for (const auto& [name, corner] :
         {std::pair{"SiteLeftBottom", Vec2(0, 0)}, std::pair{"SiteRightTop", Vec2(1, 1)}}) {
        RectTransform& marker = obj.CreateChild(name).AddComponent<RectTransform>();
        // Both anchors on one corner, with no size and no offset, make the marker a point exactly
        // on that corner, so resizing the frame moves it without further code.
        marker.SetAnchors(corner, corner);
        marker.SetSizeDelta(Vec2(0, 0));
        marker.SetAnchoredPosition(Vec2(0, 0));
        (corner.x == 0 ? things.SiteLeftBottom : things.SiteRightTop) = Ref<RectTransform>(marker);
    }
}

// The coin counter at the top right: a gold coin, where flying coins land, and the count after it.
void CoinCounter(SceneObject& canvasObject) {
    SceneObject& obj = canvasObject.CreateChild("CoinHolder");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(1, 1), Vec2(1, 1));
    rt.SetPivot(Vec2(1, 1));
    // Room for "Money" and nine digits, growing to the right away from the coin.
    rt.SetSizeDelta(Vec2(400, 62));
    // The box spans from 440 to 40 units left of the screen's right edge.
    rt.SetAnchoredPosition(Vec2(-40, -36));
    // Gives the counter its text from the start, in the same form CoinHolder uses for a count.
    HudTemplates::Line(obj, 44, HudStyle::kAccent, TextAnchor::MiddleLeft).text = CoinHolder::Label(0);
    SceneObject& coin = obj.CreateChild("CoinTarget");
    RectTransform& crt = coin.AddComponent<RectTransform>();
    crt.SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    crt.SetSizeDelta(Vec2(50, 50));
    // The coin hangs outside the box: centred 36 units left of its edge and 50 wide, it leaves 11
    // units before the count.
    crt.SetAnchoredPosition(Vec2(-36, 0));
    Image& disc = coin.AddComponent<Image>();
    disc.SetShape(UiShape::Circle);
    disc.color = Color::Hex(0xFFC93C);
    disc.raycastTarget = false;
    Image& rim = coin.CreateChild("Rim").AddComponent<Image>();
    rim.SetShape(UiShape::Ring);
    rim.rectTransform().SetSizeDelta(Vec2(50, 50));
    rim.color = Color::Hex(0xB8860B);
    rim.raycastTarget = false;
    AudioSource& tick = obj.AddComponent<AudioSource>();
    tick.clip = Synth::CoinCount();
    // The tick belongs to counting coins and must not sound when the HUD appears.
    tick.playOnAwake = false;
    tick.volume = 0.5f;
    CoinHolder& holder = obj.AddComponent<CoinHolder>();
    holder.CoinTarget = Ref<Transform>(coin.transform());
    holder.audioSource = Ref<AudioSource>(tick);
}

// The scope overlay, invisible until the rifle is aimed: a dark surround with a round view, and
// the cross hairs.
void ScopeOverlay(SceneObject& canvasObject) {
    SceneObject& obj = canvasObject.CreateChild("SniperMask");
    UiPlace::Stretch(obj);
    SniperMask& mask = obj.AddComponent<SniperMask>();
    SceneObject& a = obj.CreateChild("A");
    UiPlace::Stretch(a);
    Image& surround = a.AddComponent<Image>();
    surround.sprite = HudIcons::ScopeSurround();
    // The sprite is white, so the black tint makes the surround dark; zero alpha hides it while
    // the object stays active and SniperMask can reach the image through A.
    surround.color = Color(0, 0, 0, 0);
    surround.raycastTarget = false;
    SceneObject& d = obj.CreateChild("D");
    RectTransform& rt = d.AddComponent<RectTransform>();
    // A square as high as the reference screen. The surround's round view has a radius of 0.46 *
    // 1080 = 496.8 units on a 16:9 screen, and the cross hairs reach 518.4 from the centre, so
    // their ends run out under its rim.
    rt.SetSizeDelta(Vec2(HudStyle::kReference.y, HudStyle::kReference.y));
    Image& reticle = d.AddComponent<Image>();
    reticle.sprite = HudIcons::ScopeReticle();
    reticle.color = Color(0, 0, 0, 0);
    reticle.raycastTarget = false;
    mask.A = Ref<Image>(surround);
    mask.D = Ref<Image>(reticle);
}
}  // namespace

void BuildHud(Scene& scene) {
    HudTemplates::RegisterStickImages();
    // The HUD is still built without a manager; only the templates it would hold are left
    // unfilled.
    if (TemplateManager* templates = scene.FindObjectOfType<TemplateManager>())
        HudTemplates::Fill(*templates);
    else
        Log::Warning("HUD: no TemplateManager in the scene; hits will show no blood or numbers");

    SceneObject& canvasObject = scene.CreateObject("InfoCanvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // Matching by height alone keeps the canvas 1080 units high on any screen, while its width
    // varies: a 4:3 screen is 1440 units wide. That is why controls are placed from corners and
    // edges.
    canvas.UseReferenceResolution(HudStyle::kReference, 1.0f);
    canvasObject.AddComponent<InfoCanvas>();
    InputProxy& input = canvasObject.AddComponent<InputProxy>();
    InputUIManager& layouts = canvasObject.AddComponent<InputUIManager>();
    canvasObject.AddComponent<DesktopControls>();

    // Children draw in order and the last takes a touch first: overlays at the bottom, then the
    // drag areas, then the buttons, then the lines of text.
    ScopeOverlay(canvasObject);
    Sight(canvasObject);
    HudControls::Build(canvasObject, canvas, input, layouts);
    StatusLines(canvasObject);
    CoinCounter(canvasObject);
    ShopPanel::AddOpenButton(canvasObject);
    // The callback keeps a reference to the scene, so the scene must outlive the button, which is
    // itself part of a canvas created in that scene.
    RoundButton::AtTop(canvasObject, "SettingsOpen", 660, UiShape::Gear,
                       [&scene] { SettingsPanel::Open(scene); });
    SceneObject& shown = canvasObject.CreateChild("ShowDamage");
    shown.AddComponent<RectTransform>();
    // This template is handed over directly, so it is set even when no TemplateManager was found.
    shown.AddComponent<ShowDamage>().t = HudTemplates::ShownNumber();
}
