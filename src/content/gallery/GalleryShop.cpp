/*
 * Builds the shop panel in a gallery cell and puts it into a fixed sample state. Economy first
 * provides the item catalogue, coin counter and panel manager, which the scene's shop entries
 * share. Shop then builds the panel, takes the listeners off its buttons except the page arrows,
 * and gives each card an item at a sample level and the captured language.
 */
#include "content/gallery/GalleryShop.h"

#include "content/arms/ArmTemplate.h"
#include "content/shop/ShopCoins.h"
#include "content/shop/ShopPanel.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemPanelManager.h"
#include "game/ui/LangText.h"
#include "scene/Engine.h"
#include "ui/Button.h"

namespace {
constexpr int kCoins = 9000;

// The catalogue with the arms' icons, a counter holding a fixed count and the state colours, each
// marked as started so that none of them goes to the store.
void Economy(Scene& scene) {
    // An ItemPanelManager in the scene means that the set-up has been done, so a second shop entry
    // adds nothing.
    if (scene.FindSingle<ItemPanelManager>()) return;
    SceneObject& obj = scene.CreateObject("GalleryShop");
    obj.AddComponent<ItemDefine>().Initialize();
    ArmTemplate::Install(scene);
    CoinHolder& coins = obj.AddComponent<CoinHolder>();
    coins.Initialized = true;
    coins.Value = coins.LateValue = kCoins;
    obj.AddComponent<ItemPanelManager>().Initialized = true;
}

// Goes by the card's place in the panel: card 0 gets level 10, card 6 level 9, and cards past the
// end of the table get 0.
int SampleLevel(int card) {
    constexpr int levels[] = {10, 3, 1, 0, 0, 0, 9, 0, 2, 0, 1, 0, 0, 0};
    return card < static_cast<int>(std::size(levels)) ? levels[card] : 0;
}
}  // namespace

GalleryEntry::Build GalleryShop::Shop(DeviceLanguage language) {
    return [language](SceneObject& cell) {
        Scene& scene = cell.scene();
        Economy(scene);
        SceneObject& panel = ShopPanel::BuildPanel(cell, 0.0f);
        // The arrows are known by object name alone, so renaming them would strip their listeners
        // too.
        for (Button* button : panel.GetComponentsInChildren<Button>(true))
            if (button->name() != "ShopPrev" && button->name() != "ShopNext")
                button->onClick.RemoveAllListeners();
        ItemDefine& define = *scene.FindSingle<ItemDefine>();
        int index = 0;
        for (ItemPanel* card : panel.GetComponentsInChildren<ItemPanel>(true)) {
            card->Initialized = true;
            card->shownLanguage = language;
            card->item = define.GetItemConsiderLevel(card->itemType, SampleLevel(index++));
            // Called last, once the card has its language and item.
            card->SetUI();
        }
        for (LangText* text : panel.GetComponentsInChildren<LangText>(true))
            text->ChangeLang(language);
        for (ShopCoins* count : panel.GetComponentsInChildren<ShopCoins>(true))
            count->shownLanguage = language;
    };
}
