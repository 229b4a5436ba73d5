#pragma once

#include <optional>
#include <string>

#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/ui/DeviceLanguage.h"
#include "scene/Engine.h"

class Button;
class Image;
class Text;

// The card's `Button` field takes the type's name.
using UiButton = Button;

// One card of the shop: a kind's icon, name, level, statistics and the price of its next level,
// with the button that buys or upgrades it. A tap on the card of a bought kind drops a fresh item
// of that kind in front of Dizor.
class ItemPanel : public Component {
public:
    Ref<Image> PanelImage;
    Item item;
    bool Initialized = false;
    ItemType itemType = ItemType::Handgun;
    Ref<Text> LevelText;
    Ref<Text> TitleText;
    Ref<Text> InfoText;
    Ref<Text> PriceText;
    Ref<Text> ButtonText;
    Ref<Image> ItemImage;
    Ref<UiButton> Button;
    RoutineHandle c_MovingColor;
    // The language of the card's texts: the device's unless set (a gallery page shows another).
    std::optional<DeviceLanguage> shownLanguage;

    static constexpr int MaxLevel = 10;

    void Awake() override { Initialize(); }
    void Update() override;
    void Initialize();
    void SetUI();
    void TapButton();
    void TapPanel();

    // The card's texts for a record, as SetUI writes them.
    static std::string LevelLine(const Item& r);
    static std::string InfoLines(ItemType itemType, const Item& r, std::optional<DeviceLanguage> l = {});
    static std::string PriceLine(const Item& r);

private:
    Routine MovingColor(int level);
    void UpdateButton();
    bool warnedNoTemplate = false;
};
