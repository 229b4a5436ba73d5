/*
 * Runs the real shop against a small world: cards show an item's level and price, buying moves
 * coins into levels, and tapping a bought card drops the item. ShopWorld builds the scene and
 * gives the save data a temporary folder. Tests put a record straight into a card or set the
 * coins, step frames so that the card redraws, and then read its texts, its colours and the stored
 * data. Save data and folder are shared by the whole process, so each ShopWorld resets them at
 * both ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/arms/ArmTemplate.h"
#include "content/hud/Hud.h"
#include "content/shop/ShopPanel.h"
#include "device/DataDirectory.h"
#include "game/arms/Arm.h"
#include "game/core/Arms.h"
#include "game/core/TemplateManager.h"
#include "game/dev/StateDump.h"
#include "game/input/SiteInfo.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemPanelManager.h"
#include "game/save/SaveDataManager.h"
#include "support/PlayerWorld.h"
#include "support/TempFolder.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// Dizor's small world with the real HUD, the catalogue with the arms' templates and icons, and the
// real shop, its progress kept in a folder of its own.
struct ShopWorld {
    // Declared first and so destroyed last: the folder outlives the world, which may still save
    // into it.
    TempFolder folder;
    std::unique_ptr<PlayerWorld> world;
    ItemPanelManager* shop = nullptr;
    CoinHolder* coins = nullptr;

    // The order matters. The folder is set before anything touches the save data, and the coins
    // are stored before the world exists, because the CoinHolder takes its starting value from
    // there.
    explicit ShopWorld(int storedCoins = 0) {
        // Lets go of save data an earlier test may have loaded, so that it is read anew from this
        // folder.
        SaveDataManager::Shutdown();
        DataDirectory::Set(folder.path);
        // With 0 nothing is written, which leaves the folder as on a first run.
        if (storedCoins) SaveDataManager::SaveCoin(storedCoins);
        world = std::make_unique<PlayerWorld>();
        Scene& scene = world->scene;
        // Built whole before anything wakes, as a scene loads.
        scene.BeginBuild();
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        scene.CreateObject("Arms").AddComponent<Arms>();
        scene.CreateObject("Items").AddComponent<ItemDefine>().Initialize();
        ArmTemplate::Install(scene);
        BuildHud(scene);
        ShopPanel::Build(scene);
        scene.EndBuild();
        shop = ItemPanelManager::Ins(scene);
        coins = CoinHolder::Ins(scene);
        Frames(2);
    }
    ~ShopWorld() {
        // The world goes while the save data and the folder are still in place; only then are
        // those two reset for the next test.
        world.reset();
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
    }
    void Frames(int n) { world->Frames(n); }
    // Shows the card's page, so that it runs its frames.
    ItemPanel& Card(ItemType kind) {
        // Passes true to take in inactive objects as well, since the shop starts hidden.
        for (ItemPanel* card : world->scene.FindObjectsOfType<ItemPanel>(true))
            if (card->itemType == kind) {
                // An object runs only if all its parents are active too, so the whole chain up to
                // the root is switched on.
                for (Transform* t = &card->transform(); t; t = t->parent())
                    t->sceneObject().SetActive(true);
                return *card;
            }
        ADD_FAILURE() << "no card for kind " << static_cast<int>(kind);
        // The function returns a reference and has none to give here.
        std::abort();
    }
    void SetCoins(int value) {
        // ChangedCoin takes a difference, so the target is turned into one: from 1600 to 799 it
        // passes -801. The frame after it lets the cards react.
        coins->ChangedCoin(value - coins->Value);
        Frames(1);
    }
    int StoredLevel(ItemType kind) { return SaveDataManager::GetSaveData().ItemLevel[kind]; }
};

// A record from a catalogue outside any scene, to put into a card without buying up to that level.
// It is returned by value, so it outlives the local ItemDefine.
Item At(ItemType kind, int level) {
    ItemDefine define;
    return define.GetItemConsiderLevel(kind, level);
}
}  // namespace

// Tries each price and the amount one coin below it. The handgun costs 800 * (level + 1), so 800
// at level 0, 1600 at level 1 and 8000 at level 9.
TEST(ItemPanels, TheButtonOffersAPurchaseOnlyFromThePriceOnAndGoesAtTheTopLevel) {
    ShopWorld shop;
    ItemPanel& card = shop.Card(ItemType::Handgun);
    struct Case {
        int level, coins;
        const char* button;
    };
    for (Case c : {Case{0, 799, "-"}, Case{0, 800, "Buy"}, Case{1, 1599, "-"}, Case{1, 1600, "Upgrade"},
                   Case{9, 8000, "Upgrade"}, Case{9, 7999, "-"}}) {
        card.item = At(ItemType::Handgun, c.level);
        shop.SetCoins(c.coins);
        EXPECT_EQ(card.ButtonText->text, c.button) << "level " << c.level << ", coins " << c.coins;
        // Too few coins change only the label to "-"; the button stays in place until the top
        // level.
        EXPECT_TRUE(card.Button->sceneObject().activeSelf());
    }
    card.item = At(ItemType::Handgun, 10);
    shop.SetCoins(1'000'000);
    EXPECT_FALSE(card.Button->sceneObject().activeSelf()) << "no purchase past level 10";
    EXPECT_FALSE(card.PriceText->sceneObject().activeSelf());
}

TEST(ItemPanels, ACardReadsItsLevelStatisticsAndPriceAndRoundsTheLockOnThatTheSightTruncates) {
    struct Case {
        ItemType kind;
        int level;
        const char *level_, *info, *price;
    };
    // The handgun's row traces as follows: 10 * 1.2^2 = 14.4, a lock-on of 2.88 shown as 3, 15 *
    // 1.1^2 = 18.15 shown as 18, an interval of about 0.405 shown as 0.40, and 100 * 1.15^2 =
    // 132.25 shown as 132. Vehicles such as the scooter show their speed alone.
    for (Case c : {
             Case{ItemType::Handgun, 3, "Level3",
                  "Attack 14.4, Lock on 3 \nRange 18m, Interval 0.40 \nAim size ( 132, 132 )", "3200c"},
             Case{ItemType::GolfClub, 0, "Level0",
                  "Attack 40.0, Lock on 2 \nRange 5m, Interval 0.10 \nAim size ( 600, 600 )", "200c"},
             Case{ItemType::AssaultRifle, 9, "Level9",
                  "Attack 43.0, Lock on 9 \nRange 86m, Interval 0.10 \nAim size ( 612, 612 )", "70000c"},
             Case{ItemType::Scooter, 1, "Level1", "Speed 80.0", "3000c"},
             Case{ItemType::AirPlane, 9, "Level9", "Speed 102400.0", "300000c"},
         }) {
        const Item r = At(c.kind, c.level);
        EXPECT_EQ(ItemPanel::LevelLine(r), c.level_);
        EXPECT_EQ(ItemPanel::InfoLines(c.kind, r), c.info) << ItemTypeName(c.kind);
        EXPECT_EQ(ItemPanel::PriceLine(r), c.price);
    }

    // The card shows 3 at level 3 (2.88); the handgun's own sight at that level holds 2.
    ShopWorld shop;
    // Stored before the gun is created, because the arm takes its level from the save data and not
    // from a card.
    SaveDataManager::ChangedItemLevel(ItemType::Handgun, 3);
    const ItemDefine& define = *ItemDefine::Ins(shop.world->scene);
    SceneObject& gun = shop.world->scene.Instantiate(*define.GetTemplate(ItemType::Handgun));
    shop.Frames(1);
    Arm* arm = gun.GetComponent<Arm>();
    ASSERT_TRUE(arm && arm->UsuallySite);
    EXPECT_EQ(arm->level, 3);
    EXPECT_EQ(arm->UsuallySite->MaxLockOn, 2);
}

// Follows a purchase from the tap to the disk. Coins, level, level text and price change within
// the tap itself, while the button's label and the flash need frames.
TEST(ItemPanels, APurchaseTakesThePriceRaisesTheLevelWritesBothAndFlashesTheCard) {
    ShopWorld shop;
    ItemPanel& card = shop.Card(ItemType::Handgun);
    EXPECT_EQ(card.PanelImage->color, shop.shop->HaveNotColor);
    shop.SetCoins(799);
    card.TapButton();
    EXPECT_EQ(shop.coins->Value, 799) << "too few coins: nothing happens";
    EXPECT_EQ(card.item.Level, 0);

    shop.SetCoins(800);
    card.TapButton();
    EXPECT_EQ(shop.coins->Value, 0);
    EXPECT_EQ(card.item.Level, 1);
    EXPECT_EQ(card.LevelText->text, "Level1");
    EXPECT_EQ(card.PriceText->text, "1600c");
    shop.Frames(2);
    EXPECT_EQ(card.ButtonText->text, "-");
    EXPECT_GT(card.PanelImage->color.r, 0.95f) << "the card flashes white";
    // Time for the flash to fade to the colour of an owned item and for the counter to run down to
    // the new amount.
    shop.Frames(70);
    EXPECT_EQ(card.PanelImage->color, shop.shop->HaveColor);
    EXPECT_EQ(shop.coins->CoinHolderText->text, "Money 0") << "the counter counts down";

    // Stored, and read back the way the next start reads it.
    SaveDataManager::Shutdown();
    // After the Shutdown this loads the data from the folder again, so it proves that the purchase
    // was written and not just held in memory.
    EXPECT_EQ(shop.StoredLevel(ItemType::Handgun), 1);
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 0);

    ItemPanel& rifle = shop.Card(ItemType::AssaultRifle);
    // Only the card is set to 9 and the save data isn't, so the 10 stored below comes from the
    // card's own record plus one.
    rifle.item = At(ItemType::AssaultRifle, 9);
    shop.SetCoins(70000);
    rifle.TapButton();
    shop.Frames(80);
    EXPECT_EQ(shop.StoredLevel(ItemType::AssaultRifle), 10);
    EXPECT_EQ(rifle.PanelImage->color, shop.shop->MaxColor);
    EXPECT_FALSE(rifle.Button->sceneObject().activeSelf());
}

// A level below -1 makes the price negative, and taking a negative price away would add coins: at
// level -2 the 100 coins would become 900. Such a card must refuse the tap and leave the stored
// level alone.
TEST(ItemPanels, AStoredLevelBelowZeroNeverPaysCoinsForAPurchase) {
    ShopWorld shop;
    ItemPanel& card = shop.Card(ItemType::Handgun);
    struct Case {
        int level, coinsAfter, levelAfter;
        const char *price, *button;
    };
    // The catalogue's price at level L is the base price times L + 1.
    for (Case c : {Case{-1, 100, 0, "0c", "Upgrade"}, Case{-2, 100, -2, "-800c", "-"},
                   Case{-7, 100, -7, "-4800c", "-"}}) {
        SaveDataManager::ChangedItemLevel(ItemType::Handgun, c.level);
        card.item = At(ItemType::Handgun, c.level);
        // Redraws the card after its record was replaced from outside; the price text checked
        // below comes from this.
        card.SetUI();
        shop.SetCoins(100);
        EXPECT_EQ(card.PriceText->text, c.price) << c.level;
        EXPECT_EQ(card.ButtonText->text, c.button) << c.level;
        card.TapButton();
        shop.Frames(1);
        EXPECT_EQ(shop.coins->Value, c.coinsAfter) << c.level;
        EXPECT_EQ(card.item.Level, c.levelAfter) << c.level;
        EXPECT_EQ(shop.StoredLevel(ItemType::Handgun), c.levelAfter) << "the record stays as stored";
    }
}

TEST(ItemPanels, TappingABoughtCardDropsAFreshArmInFrontOfDizorEveryTime) {
    ShopWorld shop;
    ItemPanel& card = shop.Card(ItemType::Katana);
    Scene& scene = shop.world->scene;
    const auto armsNow = [&] { return scene.FindObjectsOfType<Arm>().size(); };
    // Counted first, as only the difference matters and the world may hold arms already.
    const size_t before = armsNow();
    card.TapPanel();
    shop.Frames(1);
    EXPECT_EQ(armsNow(), before) << "not bought: nothing drops";

    card.item = At(ItemType::Katana, 1);
    // Two taps without a frame between them still give two separate arms.
    card.TapPanel();
    card.TapPanel();
    shop.Frames(1);
    ASSERT_EQ(armsNow(), before + 2);
    const Transform& dizor = shop.world->dizor->transform();
    // One unit ahead of Dizor. The small tolerance allows for movement during the frame, and the
    // height may be up to 5 above because the arm falls.
    const Vec3 ahead = dizor.position() + dizor.forward();
    const Transform& container = Arms::Ins(scene)->transform();
    ASSERT_EQ(container.childCount(), 2);
    for (int i = 0; i < container.childCount(); ++i) {
        const Transform* t = &container.GetChild(i);
        EXPECT_EQ(t->sceneObject().GetComponent<Arm>()->itemType, ItemType::Katana);
        EXPECT_NEAR(t->position().x, ahead.x, 0.3f);
        EXPECT_NEAR(t->position().z, ahead.z, 0.3f);
        EXPECT_LE(t->position().y, ahead.y + 5.0f);
    }

    // The vehicles' templates are not in this world: the card drops nothing and only says so.
    ItemPanel& scooter = shop.Card(ItemType::Scooter);
    scooter.item = At(ItemType::Scooter, 1);
    scooter.TapPanel();
    shop.Frames(1);
    EXPECT_EQ(armsNow(), before + 2);
    EXPECT_FALSE(scooter.ItemImage->enabled()) << "no icon yet: the card shows none";
}

// The coins are saved when the shop opens and again when it closes, so both amounts are read back:
// 1234 + 66 = 1300, then 1300 - 300 = 1000.
TEST(ItemPanels, TheShopStartsWithTheStoredCoinsAndSavesThemAsItOpensAndCloses) {
    ShopWorld shop(1234);
    EXPECT_EQ(shop.coins->Value, 1234);
    SceneObject& panel = shop.shop->Panel->sceneObject();
    EXPECT_FALSE(panel.activeSelf()) << "hidden at start";

    shop.coins->ChangedCoin(66);
    ShopPanel::Show(shop.world->scene, true);
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 1300);
    shop.Frames(12);
    // After 12 frames the panel is still on its way up. The check below -10 makes sure of that, as
    // the turn-back can't be shown from a panel that has already arrived.
    const float halfway = panel.transform().localPosition().y;
    EXPECT_LT(halfway, -10.0f);
    shop.coins->ChangedCoin(-300);
    ShopPanel::Show(shop.world->scene, false);
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 1000) << "closing writes the coins too";
    shop.Frames(1);
    EXPECT_LT(panel.transform().localPosition().y, halfway) << "it turns back from where it is";
    shop.Frames(40);
    // The panel is switched off only once it has slid back to its hidden position, which takes
    // some of these frames.
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(panel.transform().localPosition().y, shop.shop->PanelHidePos.y);
}

// The dump lists just the controls a tap could reach at that moment, so opening the shop swaps the
// opening button for the shop's own controls.
TEST(ItemPanels, TheStateDumpTellsTheShopOpenAndListsTheControlsOfTheShownPage) {
    ShopWorld shop;
    Scene& scene = shop.world->scene;
    auto dump = [&] { return nlohmann::json::parse(StateDump::ToJson(scene)); };
    auto names = [](const nlohmann::json& j) {
        // A set, because the tests ask only whether a name is there, not where or how often.
        std::set<std::string> out;
        for (const auto& c : j["controls"])
            out.insert(c["name"].get<std::string>());
        return out;
    };
    nlohmann::json j = dump();
    EXPECT_EQ(j["panels"]["shop"], "closed");
    EXPECT_TRUE(names(j).count("ShopOpen"));
    EXPECT_FALSE(names(j).count("ShopClose"));

    ShopPanel::Show(scene, true);
    shop.Frames(40);
    // Card also brings this card's page to the front, and level 10 makes its purchase button go in
    // the next frame. The handgun's button on the same page stays listed.
    shop.Card(ItemType::GolfClub).item = At(ItemType::GolfClub, 10);
    shop.Frames(1);
    j = dump();
    EXPECT_EQ(j["panels"]["shop"], "open");
    const std::set<std::string> shown = names(j);
    for (const char* name :
         {"ShopClose", "ShopNext", "TapPanel:GolfClub", "TapPanel:Handgun", "TapButton:Handgun"})
        EXPECT_TRUE(shown.count(name)) << name;
    EXPECT_FALSE(shown.count("TapButton:GolfClub")) << "no button at the top level";
    EXPECT_FALSE(shown.count("TapPanel:Tank")) << "the vehicles are on the other page";
    EXPECT_FALSE(shown.count("ShopOpen")) << "covered by the open shop: a tap there reaches the shop";
    EXPECT_EQ(j["itemsInWorld"]["arms"], 0);
    EXPECT_EQ(j["itemsInWorld"]["vehicles"], 0);
}
