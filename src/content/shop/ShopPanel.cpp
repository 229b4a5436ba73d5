/*
 * Builds the shop's object tree in code and shows or hides it. Build makes the canvas, BuildPanel
 * the panel with its header, footer and pages, and Card fills one cell of a page and hands its
 * images, texts and button to an ItemPanel, which receives the taps. The arrows work through the
 * ShopPager on the panel, while the open and close buttons go through Show, which also drives the
 * dimmer and sends the settings away. The click handlers hold references to components and the
 * scene, so these must live as long as the buttons.
 */
#include "content/shop/ShopPanel.h"

#include "content/Translated.h"
#include "content/hud/FitText.h"
#include "content/hud/HudStyle.h"
#include "content/hud/RoundButton.h"
#include "content/shop/ShopCoins.h"
#include "content/shop/ShopPager.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemPanelManager.h"
#include "game/settings/SettingManager.h"
#include "game/ui/MaskPanel.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
constexpr Color kInk = Color::Hex(0x1B222C);
constexpr Color kPriceGold = Color::Hex(0x9A6B00);
constexpr Color kButtonFill = Color::Hex(0x2C3E50);
constexpr Color kPanelFill = Color::Hex(0x16202B, 0.94f);
// Four columns by two rows make eight cards a page, so the fourteen kinds in kOrder take two
// pages, the second with six cards.
constexpr int kColumns = 4;
constexpr int kRows = 2;
// Canvas units of a screen matched by its height of 1080.
constexpr float kMargin = 40.0f;
// The pages keep clear of these two strips, which hold the title and coins above and the page
// turner below.
constexpr float kHeader = 104.0f;
constexpr float kFooter = 96.0f;
constexpr float kGap = 22.0f;
// The panel's top edge is 500 above the centre (540 less the margin of 40); moved down by 1400 it
// lies at -900, well under the screen's bottom edge at -540.
constexpr float kHiddenBelow = -1400.0f;

// The cheap arms first, the vehicles last: a new player finds what he can buy on the first page.
constexpr ItemType kOrder[] = {
    ItemType::GolfClub, ItemType::Katana,         ItemType::Handgun, ItemType::Revolver,
    ItemType::ShotGun,  ItemType::FlameThrower,   ItemType::Taser,   ItemType::AssaultRifle,
    ItemType::Sniper,   ItemType::RocketLauncher, ItemType::Scooter, ItemType::Truck,
    ItemType::Tank,     ItemType::AirPlane,
};

// The offsets are the lower left and upper right corners, each measured from its own anchor with y
// upwards. As the pivot is in the middle, the size delta is their difference and the position
// their midpoint: (12, -112) and (112, -12) from one corner give a box of 100 by 100 centred at
// (62, -62).
RectTransform& Box(SceneObject& obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(Vec2(0.5f, 0.5f));
    rt.SetSizeDelta(offsetMax - offsetMin);
    rt.SetAnchoredPosition((offsetMin + offsetMax) * 0.5f);
    return rt;
}

// A long text shrinks to fit its box, and breaks into more lines only when it cannot fit at half
// its size.
Text& Label(SceneObject& parent, const char* name, int size, Color color, TextAnchor alignment) {
    SceneObject& obj = parent.CreateChild(name);
    Text& text = obj.AddComponent<Text>();
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    // Labels take no part in hit-testing, so a tap on one reaches the card or button behind it.
    text.raycastTarget = false;
    FitText& fit = obj.AddComponent<FitText>();
    fit.maxSize = size;
    fit.minSize = size / 2;
    return text;
}

Image& Rounded(SceneObject& obj, Color color) {
    Image& image = obj.AddComponent<Image>();
    image.SetShape(UiShape::RoundedBox);
    image.color = color;
    return image;
}

// The Button must be on the object before this call, since the result of the lookup is used at
// once.
void OnClick(SceneObject& obj, std::function<void()> action) {
    obj.GetComponent<Button>()->onClick.AddListener(std::move(action));
}

// The icon on a soft disc at the top left; name and level beside it; the statistics under them;
// the price with its coin and the buy button along the bottom.
void Card(SceneObject& page, ItemType kind, int slot) {
    // Slots run left to right, then down. Slot 5 is column 1, row 1, so it covers x from 0.25 to
    // 0.5 and y from 0 to 0.5 of the page; y grows upwards, hence the subtraction from 1.
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    SceneObject& obj = page.CreateChild("Card");
    const Vec2 min(static_cast<float>(column) / kColumns, 1.0f - static_cast<float>(row + 1) / kRows);
    const Vec2 max(static_cast<float>(column + 1) / kColumns, 1.0f - static_cast<float>(row) / kRows);
    // Half a gap on each side leaves the whole 22 between neighbours and 11 at the page's edges.
    Box(obj, min, max, Vec2(kGap * 0.5f, kGap * 0.5f), Vec2(-kGap * 0.5f, -kGap * 0.5f));
    Image& background = Rounded(obj, Color::white());
    ItemPanel& card = obj.AddComponent<ItemPanel>();
    card.itemType = kind;
    card.PanelImage = Ref<Image>(background);
    obj.AddComponent<Button>().targetGraphic = Ref<Graphic>(background);
    // The capture refers to the component, not to a local object, so the handler outlasts this
    // function but not the card.
    OnClick(obj, [&card] { card.TapPanel(); });

    SceneObject& disc = obj.CreateChild("IconDisc");
    Box(disc, Vec2(0, 1), Vec2(0, 1), Vec2(12, -112), Vec2(112, -12));
    Image& discImage = disc.AddComponent<Image>();
    discImage.SetShape(UiShape::Circle);
    discImage.color = Color::Hex(0x2C3E50, 0.12f);
    discImage.raycastTarget = false;
    SceneObject& icon = disc.CreateChild("Icon");
    // An inset of 10 in the disc of 100 leaves 80 by 80, in which the icon keeps its own
    // proportions.
    Box(icon, Vec2(0, 0), Vec2(1, 1), Vec2(10, 10), Vec2(-10, -10));
    Image& iconImage = icon.AddComponent<Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    // The image and the texts below are left empty here; the ItemPanel gets references through
    // which to fill them.
    card.ItemImage = Ref<Image>(iconImage);

    Text& title = Label(obj, "Title", 38, kInk, TextAnchor::LowerLeft);
    // Begins at 122 to clear the disc, whose right edge is at 112.
    Box(title.sceneObject(), Vec2(0, 1), Vec2(1, 1), Vec2(122, -66), Vec2(-12, -10));
    card.TitleText = Ref<Text>(title);
    Text& level = Label(obj, "Level", 30, Color::Hex(0x4A5A6E), TextAnchor::UpperLeft);
    Box(level.sceneObject(), Vec2(0, 1), Vec2(1, 1), Vec2(122, -112), Vec2(-12, -70));
    card.LevelText = Ref<Text>(level);
    Text& info = Label(obj, "Info", 28, kInk, TextAnchor::UpperLeft);
    // Takes what height is left: 92 from the bottom clears the price and button, which reach 82,
    // and 120 from the top clears the disc and level, which end at 112.
    Box(info.sceneObject(), Vec2(0, 0), Vec2(1, 1), Vec2(18, 92), Vec2(-12, -120));
    card.InfoText = Ref<Text>(info);

    // The coin is the price's child, so that it goes with the price at the top level.
    Text& priceText = Label(obj, "Price", 34, kPriceGold, TextAnchor::MiddleLeft);
    // The first 60 units of the card's left half stay free for the coin.
    Box(priceText.sceneObject(), Vec2(0, 0), Vec2(0.5f, 0), Vec2(60, 12), Vec2(0, 82));
    card.PriceText = Ref<Text>(priceText);
    SceneObject& coin = priceText.sceneObject().CreateChild("Coin");
    // Negative offsets put the coin outside its parent's box, to the left: that box starts at 60,
    // so the coin spans 16 to 52 of the card.
    Box(coin, Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(-44, -18), Vec2(-8, 18));
    Image& coinImage = coin.AddComponent<Image>();
    coinImage.SetShape(UiShape::Circle);
    coinImage.color = Color::Hex(0xFFC93C);
    coinImage.raycastTarget = false;

    SceneObject& buy = obj.CreateChild("Buy");
    Box(buy, Vec2(0.5f, 0), Vec2(1, 0), Vec2(4, 12), Vec2(-12, 82));
    Image& buyFace = Rounded(buy, kButtonFill);
    buy.AddComponent<Button>().targetGraphic = Ref<Graphic>(buyFace);
    OnClick(buy, [&card] { card.TapButton(); });
    card.Button = Ref<UiButton>(*buy.GetComponent<Button>());
    Text& buyText = Label(buy, "Text", 34, Color::white(), TextAnchor::MiddleCenter);
    Box(buyText.sceneObject(), Vec2(0, 0), Vec2(1, 1), Vec2(8, 4), Vec2(-8, -4));
    card.ButtonText = Ref<Text>(buyText);
}

void Header(SceneObject& panel, Scene& scene) {
    Text& title = Label(panel, "Title", 60, HudStyle::kAccent, TextAnchor::MiddleLeft);
    Box(title.sceneObject(), Vec2(0, 1), Vec2(0.45f, 1), Vec2(40, -kHeader), Vec2(0, -10));
    title.text = "Shop";
    Translated(title.sceneObject(), "Shop");
    Text& count = Label(panel, "Coins", 48, HudStyle::kAccent, TextAnchor::MiddleRight);
    // Stops 150 short of the right edge, which leaves the corner to the close button.
    Box(count.sceneObject(), Vec2(0.45f, 1), Vec2(1, 1), Vec2(0, -kHeader), Vec2(-150, -10));
    // Gives the label its text each frame, so none is set here.
    count.sceneObject().AddComponent<ShopCoins>();
    SceneObject& close = RoundButton::Build(panel, "ShopClose", 88, UiShape::Exit,
                                            [&scene] { ShopPanel::Show(scene, false); });
    RectTransform& rt = *close.GetComponent<RectTransform>();
    // The position is measured from the anchors, so these must be at the top right corner for the
    // negative offsets to lead into the panel.
    rt.SetAnchors(Vec2(1, 1), Vec2(1, 1));
    rt.SetAnchoredPosition(Vec2(-66, -58));
}

void Footer(SceneObject& panel, ShopPager& pager) {
    Text& number = Label(panel, "Page", 40, Color::white(), TextAnchor::MiddleCenter);
    Box(number.sceneObject(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(-120, 12), Vec2(120, kFooter - 8));
    pager.pageText = Ref<Text>(number);
    // One table serves both arrows: side mirrors the place about the page number, and delta is the
    // step handed to Turn.
    for (auto [name, shape, side, delta] : {std::tuple{"ShopPrev", UiShape::ArrowLeft, -1.0f, -1},
                                            std::tuple{"ShopNext", UiShape::ArrowRight, 1.0f, 1}}) {
        // delta is copied because it ends with this pass of the loop; the pager lives on the panel
        // and is taken by reference.
        SceneObject& turn =
            RoundButton::Build(panel, name, 90, shape, [&pager, delta] { pager.Turn(delta); });
        RectTransform& rt = *turn.GetComponent<RectTransform>();
        rt.SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
        rt.SetAnchoredPosition(Vec2(side * 200.0f, kFooter * 0.5f + 2));
    }
}
}  // namespace

namespace ShopPanel {
SceneObject& BuildPanel(SceneObject& parent, float margin) {
    Scene& scene = parent.scene();
    SceneObject& panelObj = parent.CreateChild("ShopPanel");
    Box(panelObj, Vec2(0, 0), Vec2(1, 1), Vec2(margin, margin), Vec2(-margin, -margin));
    Rounded(panelObj, kPanelFill);
    // The pager must exist before the footer, which gives it the page text and binds the arrows to
    // it. The pages follow, and the pager's Start then leaves only the first one showing.
    ShopPager& pager = panelObj.AddComponent<ShopPager>();
    Header(panelObj, scene);
    Footer(panelObj, pager);
    const int perPage = kColumns * kRows;
    // first is 0, then 8; the second pass stops after slot 5, because 8 + 6 reaches the end of
    // kOrder.
    for (int first = 0; first < static_cast<int>(std::size(kOrder)); first += perPage) {
        SceneObject& page = panelObj.CreateChild("Page");
        Box(page, Vec2(0, 0), Vec2(1, 1), Vec2(18, kFooter), Vec2(-18, -kHeader));
        for (int slot = 0; slot < perPage && first + slot < static_cast<int>(std::size(kOrder)); ++slot)
            Card(page, kOrder[first + slot], slot);
        pager.pages.push_back(Ref<SceneObject>(page));
    }
    return panelObj;
}

void Build(Scene& scene) {
    SceneObject& canvasObj = scene.CreateObject("ShopCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.UseReferenceResolution(HudStyle::kReference, 1.0f);
    // Over the dimming panel and the HUD.
    canvas.sortingOrder = 11;
    // This root fills the canvas and carries the manager; the panel is a child, so it can move
    // while the root stays put.
    SceneObject& root = canvasObj.CreateChild("ItemPanelManager");
    Box(root, Vec2(0, 0), Vec2(1, 1), Vec2(0, 0), Vec2(0, 0));
    SceneObject& panel = BuildPanel(root, kMargin);
    // Done here and not in BuildPanel, whose other callers want the panel in view at once.
    panel.transform().SetLocalPosition(Vec3(0, kHiddenBelow, 0));
    ItemPanelManager& manager = root.AddComponent<ItemPanelManager>();
    manager.Panel = Ref<Image>(*panel.GetComponent<Image>());
}

void AddOpenButton(SceneObject& hudCanvas) {
    RoundButton::AtTop(hudCanvas, "ShopOpen", 560, UiShape::Cart,
                       [&scene = hudCanvas.scene()] { Show(scene, true); });
}

void Show(Scene& scene, bool show) {
    // One panel at a time over the game: the settings make way, and the dimmer stays.
    if (SettingManager* settings = scene.FindSingle<SettingManager>(); show && settings && settings->shown())
        settings->Show(false);
    // Comes after the settings have been sent away, so that the shop's request is the last one the
    // dimmer gets. Both lookups may find nothing, and that part is then skipped.
    if (MaskPanel* dim = scene.FindSingle<MaskPanel>()) dim->Show(show);
    if (ItemPanelManager* shop = ItemPanelManager::Ins(scene)) shop->Show(show);
}
}  // namespace ShopPanel
