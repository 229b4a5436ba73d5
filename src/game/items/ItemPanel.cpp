/*
 * Runs one shop card: it loads the kind's record at the stored level, writes it to the texts and
 * images, and handles taps on the button and on the card. TapButton charges the price, moves the
 * record up a level, saves level and coins, redraws through SetUI and starts the colour flash in
 * MovingColor. TapPanel creates the item in the world instead. UpdateButton runs each frame
 * because the coin count can change without the card being touched.
 */
#include "game/items/ItemPanel.h"

#include <charconv>
#include <cstdio>

#include "audio/AudioSource.h"
#include "game/core/Arms.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemPanelManager.h"
#include "game/player/DizorController.h"
#include "game/save/SaveDataManager.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDrop.h"
#include "game/ui/Lang.h"
#include "render/Texture2D.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// Fixed-point with `decimals` places; the point is always ".", whatever the process's locale.
std::string Fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.*f", decimals, static_cast<double>(v));
    return buf;
}

int StoredLevel(ItemType type) {
    const auto& levels = SaveDataManager::GetSaveData().ItemLevel;
    const auto it = levels.find(type);
    return it == levels.end() ? 0 : it->second;
}

void Play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

// A stored level below -1 prices its next step below zero: paying it would add coins, so such a
// step is never sold (a free step at -1 is).
bool Sellable(const Item& r) {
    return r.Price >= 0.0f;
}

// Without a coin counter in the scene nothing is affordable. The price is compared with the true
// count, not the one still running on the label.
bool Affordable(const Item& r, const Scene& scene) {
    const CoinHolder* coins = CoinHolder::Ins(scene);
    return coins && Sellable(r) && r.Price <= static_cast<float>(coins->Value);
}

std::string Translate(std::string_view key, std::optional<DeviceLanguage> l) {
    return l ? Lang::GetLang(key, *l) : Lang::GetLang(key);
}

std::string BuyOrUpgrade(const Item& r, std::optional<DeviceLanguage> l) {
    return Translate(r.Level != 0 ? "Upgrade" : "Buy", l);
}
}  // namespace

std::string ItemPanel::LevelLine(const Item& r) {
    return "Level" + std::to_string(r.Level);
}

std::string ItemPanel::InfoLines(ItemType itemType, const Item& r, std::optional<DeviceLanguage> l) {
    if (IsVehicle(itemType)) return Translate("Speed", l) + " " + Fixed(r.VehiclePower, 1);
    return Translate("Attack", l) + " " + Fixed(r.Power, 1) + ", " + Translate("Lock on", l) + " " +
           Fixed(r.LockOn, 0) + " \n" + Translate("Range", l) + " " + Fixed(r.Range, 0) + "m, " +
           Translate("Interval", l) + " " + Fixed(r.Interval, 2) + " \n" + Translate("Aim size", l) + " ( " +
           Fixed(r.AimX, 0) + ", " + Fixed(r.AimY, 0) + " )";
}

std::string ItemPanel::PriceLine(const Item& r) {
    // The shortest digits that read back as the same float, never in exponent form: 300000c, not 3e+05c.
    char buf[64];
    const auto done = std::to_chars(buf, buf + sizeof(buf), r.Price, std::chars_format::fixed);
    return std::string(buf, done.ptr) + "c";
}

void ItemPanel::Initialize() {
    if (Initialized) return;
    ItemDefine* define = ItemDefine::Ins(scene());
    if (define) item = define->GetItemConsiderLevel(itemType, StoredLevel(itemType));
    SetUI();
    Initialized = true;
}

void ItemPanel::Update() {
    Initialize();
    UpdateButton();
}

void ItemPanel::UpdateButton() {
    // Levels 0 to 9 can still rise, so the label follows the coins. At 10 the button and price are
    // hidden. A negative level whose price is below zero shows "-", while level -1 costs nothing
    // and keeps the label SetUI wrote.
    const int level = item.Level;
    if (level >= 0 && level < MaxLevel) {
        if (ButtonText)
            ButtonText->text = Affordable(item, scene()) ? BuyOrUpgrade(item, shownLanguage) : "-";
    } else if (level == MaxLevel) {
        if (Button) Button->sceneObject().SetActive(false);
        if (PriceText) PriceText->sceneObject().SetActive(false);
    } else if (!Sellable(item) && ButtonText) {
        ButtonText->text = "-";
    }
}

void ItemPanel::SetUI() {
    const ItemDefine* define = ItemDefine::Ins(scene());
    if (ItemImage) {
        Texture2D* icon = define ? define->GetIconFromItemType(itemType) : nullptr;
        // A kind whose picture is not made yet shows its card without one.
        ItemImage->SetEnabled(icon != nullptr);
        // The shared pointer goes into the sprite; the raw one above serves only to test whether
        // there is a picture.
        if (icon) ItemImage->sprite = Sprite{define->IconOf(itemType)};
    }
    if (LevelText) LevelText->text = LevelLine(item);
    if (TitleText) TitleText->text = Translate(item.DefaultName, shownLanguage);
    if (InfoText) InfoText->text = InfoLines(itemType, item, shownLanguage);
    if (PriceText) PriceText->text = PriceLine(item);
    if (ButtonText) ButtonText->text = Sellable(item) ? BuyOrUpgrade(item, shownLanguage) : "-";
    const ItemPanelManager* shop = ItemPanelManager::Ins(scene());
    if (!PanelImage || !shop) return;
    // A level below 0 or above MaxLevel matches no branch and leaves the colour as it was.
    if (item.Level == 0)
        PanelImage->color = shop->HaveNotColor;
    else if (item.Level >= 1 && item.Level < MaxLevel)
        PanelImage->color = shop->HaveColor;
    else if (item.Level == MaxLevel)
        PanelImage->color = shop->MaxColor;
}

void ItemPanel::TapButton() {
    CoinHolder* coins = CoinHolder::Ins(scene());
    // Asked again at the tap, since the label was written earlier and the coins may have changed.
    if (!coins || !Affordable(item, scene())) return;
    if (World* world = World::Ins(scene())) Play(world->button);
    // The charge must come before item is replaced, because the new record's Price is that of the
    // following step. With 1000 coins a first Handgun costs 800: level 1 and 200 coins are saved,
    // and the card then asks 1600.
    coins->ChangedCoin(-static_cast<int>(item.Price));
    const int level = item.Level;
    if (ItemDefine* define = ItemDefine::Ins(scene()))
        item = define->GetItemConsiderLevel(itemType, level + 1);
    SaveDataManager::ChangedItemLevel(itemType, level + 1);
    // Value already holds the reduced sum here, although the shown count is still running down.
    SaveDataManager::SaveCoin(coins->Value);
    SetUI();
    // Stops the flash of an earlier purchase, or two routines would write the same colour.
    StopRoutine(c_MovingColor);
    c_MovingColor = StartRoutine(MovingColor(level + 1));
}

void ItemPanel::TapPanel() {
    if (item.Level <= 0) return;
    if (World* world = World::Ins(scene())) Play(world->reload);
    const ItemDefine* define = ItemDefine::Ins(scene());
    const Template* tmpl = define ? define->GetTemplate(itemType) : nullptr;
    const DizorController* dizor = DizorController::Ins(scene());
    if (!tmpl || !*tmpl || !dizor) {
        // Warns once per card, however often it is tapped.
        if (!warnedNoTemplate)
            Log::Warning("shop: nothing to drop for ", item.DefaultName,
                         tmpl && *tmpl ? " (no Dizor in the scene)" : " (its template is not in this build)");
        warnedNoTemplate = true;
        return;
    }
    const Transform& at = dizor->transform();
    const float lift = 5.0f * Random::value();
    const Vec3 place = at.position() + at.forward() + Vec3(0, lift, 0);
    // Stays null when the scene lacks the matching container, and the item is then created without
    // a parent.
    Transform* parent = nullptr;
    if (IsVehicle(itemType)) {
        if (Vehicles* vehicles = Vehicles::Ins(scene())) parent = &vehicles->transform();
    } else if (Arms* arms = Arms::Ins(scene())) {
        parent = &arms->transform();
    }
    SceneObject& made = scene().Instantiate(*tmpl, place, Quat::identity(), parent);
    // A metre ahead a truck would stand on him: a vehicle comes down clear of him.
    if (Vehicle* vehicle = made.GetComponent<Vehicle>()) VehicleDrop::Place(*vehicle, at, lift);
}

Routine ItemPanel::MovingColor(int level) {
    co_await NextFrame();
    const ItemPanelManager* shop = ItemPanelManager::Ins(scene());
    if (!PanelImage || !shop) co_return;
    // SetUI has already set the final colour, so the panel jumps to white and eases back. The
    // fraction grows with time and acts on the colour reached so far, arriving at the target when
    // it is 1, after about a second.
    PanelImage->color = Color::white();
    const Color target = level < MaxLevel ? shop->HaveColor : shop->MaxColor;
    float fraction = 0.0f;
    const float speed = 1.0f;
    while (fraction < 1.0f) {
        fraction = Mathf::Clamp01(fraction + Time::deltaTime * speed);
        // The image may have gone while the routine waited for the frame.
        if (!PanelImage) co_return;
        PanelImage->color = Color::Lerp(PanelImage->color, target, fraction);
        co_await NextFrame();
    }
}
