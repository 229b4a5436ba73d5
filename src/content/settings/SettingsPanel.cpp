/*
 * Builds the settings card, connects its toggles to the scene's setting groups, and opens and
 * closes it. Card lays out rows of level toggles and can report them to the caller; Build uses
 * that report to bind each shown group to the row of its kind, then adds the SettingManager that
 * owns the card. Open and Close work through the scene's single MaskPanel and SettingManager, and
 * skip whichever is absent.
 */
#include "content/settings/SettingsPanel.h"

#include <vector>

#include "content/SceneMask.h"
#include "content/Translated.h"
#include "content/hud/FitText.h"
#include "content/hud/HudStyle.h"
#include "game/items/ItemPanelManager.h"
#include "game/settings/SettingManager.h"
#include "game/settings/ShownSettingGroups.h"
#include "game/ui/MaskPanel.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace {
// In units of the panel canvas's 1280 x 720 reference: the card fits the width of a 4:3 screen and
// the height of a 21:9 one.
constexpr Vec2 kCard{1100.0f, 614.0f};
// The 614-high card centred here has its top at -593, well below the reference canvas's lower edge
// at -360.
constexpr float kHiddenY = -900.0f;
constexpr float kTitleHeight = 84.0f;
// Nine rows of 56 under the 84-unit title end at 588, so the 614-high card has 26 to spare. A
// tenth row would not fit without changing these sizes.
constexpr float kRowHeight = 56.0f;
constexpr float kMargin = 32.0f;
constexpr float kLabelWidth = 372.0f;
constexpr float kSegmentHeight = 46.0f;
constexpr float kSegmentGap = 6.0f;

constexpr Color kCardColor{0.1f, 0.12f, 0.16f, 0.92f};
constexpr Color kSegmentOff{1.0f, 1.0f, 1.0f, 0.12f};
constexpr Color kDarkText = Color::Hex(0x1B222C);

// Indexed by the integer value of SettingType, so the order must match that enum. The same words
// name the segment objects and are the English text to translate.
const char* const kLevelKeys[] = {"Low", "Middle", "High", "Full"};

// Positions count from the parent's top left corner, so a y further down is negative.
RectTransform& TopLeftBox(SceneObject& obj, Vec2 at, Vec2 size) {
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    rt.SetPivot(Vec2(0, 1));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

// Fills its parent, `inset` units short of each side.
void Fill(SceneObject& obj, float inset = 0.0f) {
    // Stretch has to come first, as the next line dereferences the RectTransform. The inset
    // narrows the width alone: 8 gives a size delta of (-16, 0), and the height stays the
    // parent's.
    SceneMask::Stretch(obj);
    obj.GetComponent<RectTransform>()->SetSizeDelta(Vec2(-2 * inset, 0));
}

// A translated one-line label that shrinks to fit its box.
Text& Label(SceneObject& obj, const char* english, int fontSize, Color color, TextAnchor alignment) {
    Text& text = obj.AddComponent<Text>();
    text.text = english;
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.wrap = false;
    text.color = color;
    text.raycastTarget = false;
    Translated(obj, english);
    FitText& fit = obj.AddComponent<FitText>();
    fit.maxSize = fontSize;
    // Integer arithmetic rounds down: a 30-point label may shrink to 22, a 24-point one to 18.
    fit.minSize = fontSize * 3 / 4;
    return text;
}

// A level's box shows the level's name in white, or filled gold with the name in dark while chosen.
class SegmentLook : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Text> caption;
    // Reads the toggle every frame instead of listening to it, so the colour also follows changes
    // made without notifying.
    void LateUpdate() override {
        if (toggle && caption) caption->color = toggle->isOn() ? kDarkText : Color::white();
    }
};

// Makes one level's box. The toggle's graphic is the gold Chosen fill rather than the faint box
// behind it, so the box stays visible while the level is not chosen.
Toggle& Segment(SceneObject& row, ToggleGroup& group, SettingType level, Vec2 at, Vec2 size) {
    const char* key = kLevelKeys[static_cast<int>(level)];
    SceneObject& obj = row.CreateChild(key);
    TopLeftBox(obj, at, size);
    Image& box = obj.AddComponent<Image>();
    box.SetShape(UiShape::RoundedBox);
    box.color = kSegmentOff;
    SceneObject& chosen = obj.CreateChild("Chosen");
    Fill(chosen);
    Image& fill = chosen.AddComponent<Image>();
    fill.SetShape(UiShape::RoundedBox);
    fill.color = HudStyle::kAccent;
    fill.raycastTarget = false;
    SceneObject& caption = obj.CreateChild("Text");
    Fill(caption, 6);
    Text& text = Label(caption, key, 24, Color::white(), TextAnchor::MiddleCenter);
    Toggle& toggle = obj.AddComponent<Toggle>();
    toggle.graphic = Ref<Graphic>(fill);
    // Starts off without raising a change; the saved choice is not known here.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetGroup(&group);
    SegmentLook& look = obj.AddComponent<SegmentLook>();
    look.toggle = Ref<Toggle>(toggle);
    look.caption = Ref<Text>(text);
    return toggle;
}

// The scene's group of that kind, or a new one on `host` where the scene has none.
template <class T>
T& GroupOf(SceneObject& host) {
    // Reusing a group already in the scene avoids a second one of the same kind beside it.
    if (T* found = host.scene().FindSingle<T>()) return *found;
    return host.AddComponent<T>();
}

// A row's toggles with the level each selects.
using RowToggles = std::vector<std::pair<SettingType, Toggle*>>;

// Lays out one setting: its name on the left and its levels sharing the remaining width equally.
// `levels` must not be empty, since its count is a divisor. The returned pointers refer to toggles
// owned by the scene objects.
RowToggles Row(SceneObject& card, int index, const char* english, const std::vector<SettingType>& levels) {
    SceneObject& row = card.CreateChild(english);
    const float y = -kTitleHeight - kRowHeight * static_cast<float>(index);
    TopLeftBox(row, Vec2(kMargin, y), Vec2(kCard.x - 2 * kMargin, kRowHeight));
    // Each row has its own group, so choosing a level here leaves the other rows alone.
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    SceneObject& name = row.CreateChild("Name");
    TopLeftBox(name, Vec2(0, 0), Vec2(kLabelWidth, kRowHeight));
    Label(name, english, 30, Color::white(), TextAnchor::MiddleLeft);

    const float left = kLabelWidth + 20.0f;
    const float room = kCard.x - 2 * kMargin - left;
    const float count = static_cast<float>(levels.size());
    // The room is 1100 - 64 - 392 = 644 units. Two levels get 319 each, and four get (644 - 18) /
    // 4 = 156.5.
    const float width = (room - kSegmentGap * (count - 1)) / count;
    // Centres the 46-high segment in the 56-high row, 5 units from its top.
    const float top = -(kRowHeight - kSegmentHeight) / 2;
    RowToggles toggles;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Vec2 at(left + static_cast<float>(i) * (width + kSegmentGap), top);
        toggles.emplace_back(levels[i], &Segment(row, group, levels[i], at, Vec2(width, kSegmentHeight)));
    }
    return toggles;
}

// Each toggle, once on, chooses its level in the group.
template <class T>
void Bind(T& setting, const RowToggles& toggles) {
    for (const auto& [level, toggle] : toggles) {
        // The listener keeps a checked reference, so a toggle that outlives its group does
        // nothing.
        Ref<T> target(&setting);
        toggle->onValueChanged.AddListener([target, level](bool on) {
            // Switching levels changes two toggles, one off and one on. Acting on the one turned
            // on alone gives the group a single call with the new level.
            if (on && target) target->ValueChanged(T::LevelName(level));
        });
        // This appends, as does the listener above, so binding a row twice would double both.
        setting.SettingToggles.push_back(SettingToggle{level, Ref<Toggle>(*toggle)});
    }
}

// The scene's group of that kind (or a new one on `root`) takes the toggles of its row.
template <class T>
void BindRow(SceneObject& root, const std::vector<SettingsPanel::Rows>& rows) {
    T& setting = GroupOf<T>(root);
    // Rows are matched by kind, not by position, so the table in Card can be reordered freely. A
    // group without a matching row simply gets no toggles.
    for (const SettingsPanel::Rows& r : rows)
        if (r.group == setting.settingGroupType) Bind(setting, r.toggles);
}

// The button reaches the scene through a reference to its own object at click time, so it needs no
// pointer to the manager, which Build adds later.
void CloseButton(SceneObject& card) {
    SceneObject& obj = card.CreateChild("SettingsClose");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(1, 1), Vec2(1, 1));
    rt.SetPivot(Vec2(1, 1));
    rt.SetSizeDelta(Vec2(200, 60));
    rt.SetAnchoredPosition(Vec2(-kMargin, -18));
    Image& face = obj.AddComponent<Image>();
    face.SetShape(UiShape::RoundedBox);
    face.color = Color(1, 1, 1, 0.18f);
    SceneObject& caption = obj.CreateChild("Text");
    Fill(caption, 8);
    Label(caption, "Close", 28, Color::white(), TextAnchor::MiddleCenter);
    Button& button = obj.AddComponent<Button>();
    Ref<SceneObject> self(&obj);
    button.onClick.AddListener([self] {
        if (self) SettingsPanel::Close(self->scene());
    });
}
}  // namespace

// Builds the whole card under `parent`. With a null `rowsOut` the toggles are still made, but
// nothing is bound to them.
SceneObject& SettingsPanel::Card(SceneObject& parent, std::vector<Rows>* rowsOut) {
    SceneObject& cardObj = parent.CreateChild("SettingPanel");
    RectTransform& rt = cardObj.AddComponent<RectTransform>();
    rt.SetSizeDelta(kCard);
    Image& card = cardObj.AddComponent<Image>();
    card.SetShape(UiShape::RoundedBox);
    card.color = kCardColor;

    SceneObject& title = cardObj.CreateChild("Title");
    // The 240 units held back keep the title clear of the close button: the title ends at 828 and
    // the button starts at 868.
    TopLeftBox(title, Vec2(kMargin, -10), Vec2(kCard.x - 2 * kMargin - 240, kTitleHeight - 10));
    Label(title, "Settings", 44, HudStyle::kAccent, TextAnchor::MiddleLeft);
    CloseButton(cardObj);

    using L = SettingType;
    // A level left out of a row's list gets no segment, so a row with `two` offers no Middle.
    const std::vector<SettingType> two{L::Low, L::High}, three{L::Low, L::Middle, L::High};
    const struct {
        SettingGroupType group;
        const char* english;
        std::vector<SettingType> levels;
    } rows[] = {
        {SettingGroupType::Resolution, "Resolution", {L::Low, L::Middle, L::High, L::Full}},
        {SettingGroupType::CityLodLevel, "City detail", two},
        {SettingGroupType::EnemyLodLevel, "Enemy detail", three},
        {SettingGroupType::Sea, "Sea", two},
        {SettingGroupType::Shadow, "Shadows", three},
        {SettingGroupType::Sky, "Sky", two},
        {SettingGroupType::EnemyAmount, "Enemy amount", three},
        {SettingGroupType::ItemAmount, "Item amount", three},
        {SettingGroupType::Rag, "Rag doll", three},
    };
    // The place in the table is the row's place on the card, counted from the top.
    for (size_t i = 0; i < std::size(rows); ++i) {
        RowToggles toggles = Row(cardObj, static_cast<int>(i), rows[i].english, rows[i].levels);
        if (rowsOut) rowsOut->push_back(Rows{rows[i].group, std::move(toggles)});
    }
    return cardObj;
}

void SettingsPanel::Build(SceneObject& panelCanvas) {
    SceneObject& root = panelCanvas.CreateChild("SettingManager");
    Fill(root);
    std::vector<Rows> rows;
    SceneObject& cardObj = Card(root, &rows);
    // Moves the finished card out of view, so the panel starts closed.
    cardObj.transform().SetLocalPosition(Vec3(0, kHiddenY, 0));
    // The helper picks the group types, and the lambda is instantiated for each one it passes.
    ForEachShownSettingGroup([&root, &rows]<class T>() { BindRow<T>(root, rows); });
    // Added after the groups are bound, so their toggle lists are already filled when the manager
    // arrives.
    SettingManager& manager = root.AddComponent<SettingManager>();
    manager.SettingPanel = Ref<Image>(*cardObj.GetComponent<Image>());
}

void SettingsPanel::Open(const Scene& scene) {
    // One panel at a time over the game: the shop makes way, and the dimmer stays.
    if (ItemPanelManager* shop = scene.FindSingle<ItemPanelManager>(); shop && shop->IsOpen())
        shop->Show(false);
    // Comes after the shop is closed, so the dimmer ends up shown even if closing the shop hides
    // it.
    if (MaskPanel* dim = MaskPanel::Ins(scene)) dim->Show(true);
    if (SettingManager* manager = SettingManager::Ins(scene)) manager->Show(true);
}

// Hides the dimmer and the card together. A shop that Open closed is not brought back.
void SettingsPanel::Close(const Scene& scene) {
    if (MaskPanel* dim = MaskPanel::Ins(scene)) dim->Show(false);
    if (SettingManager* manager = SettingManager::Ins(scene)) manager->Show(false);
}
