/*
 * Puts the shop on a screen of a chosen size and language and measures its texts against their
 * boxes, then checks that the gallery's shop words its coin count in the language it is given.
 * ShopOnScreen builds the scene with the item definitions, the arms, the HUD and the shop; the
 * test opens the shop and walks through its pages. Language and screen size are process-wide, so
 * the constructor sets them before anything is built and the destructor sets them again for later
 * tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/arms/ArmTemplate.h"
#include "content/gallery/GalleryShop.h"
#include "content/hud/Hud.h"
#include "content/shop/ShopCoins.h"
#include "content/shop/ShopPager.h"
#include "content/shop/ShopPanel.h"
#include "device/DeviceInfo.h"
#include "game/core/TemplateManager.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemPanelManager.h"
#include "game/ui/Lang.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// The HUD and the shop with the arms' icons, on a screen of the given size in one language.
struct ShopOnScreen {
    Scene scene;
    FrameLoop loop;
    ItemPanelManager* shop = nullptr;

    ShopOnScreen(const std::string& language, int width, int height) {
        Log::SetQuiet(true);
        DeviceInfo::SetLanguageOverride(language);
        // The reload follows the override and comes before the build, so the texts are made in the
        // requested language.
        Lang::Reload();
        Screen::width = width;
        Screen::height = height;
        scene.BeginBuild();
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        scene.CreateObject("Items").AddComponent<ItemDefine>().Initialize();
        ArmTemplate::Install(scene);
        BuildHud(scene);
        ShopPanel::Build(scene);
        scene.FinishLoading();
        shop = ItemPanelManager::Ins(scene);
    }
    ~ShopOnScreen() {
        DeviceInfo::SetLanguageOverride("");
        Lang::Reload();
        Screen::width = 1280;
        Screen::height = 720;
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, 1.0f / 60.0f);
    }
};
}  // namespace

// The languages whose texts run longest or need their own scripts, on the widest and the narrowest
// screen the game is made for: every label of every card fits its box at the size it is drawn.
TEST(ShopPanelLook, EveryTextFitsItsBoxInLongAndForeignScriptsOnWideAndSquareScreens) {
    // Five languages on two screens make ten shops, each built from nothing and torn down before
    // the next.
    for (const char* language : {"en", "ja", "th", "ru", "de-DE"}) {
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
            ShopOnScreen s(language, width, height);
            ShopPanel::Show(s.scene, true);
            s.Frames(40);
            SceneObject& panel = s.shop->Panel->sceneObject();
            ShopPager& pager = *panel.GetComponent<ShopPager>();
            // Text is measured with the canvas's scale, as it will be drawn, since glyph widths
            // need not grow evenly with the font size.
            const float scale = panel.GetComponent<RectTransform>()->FindCanvas()->scaleFactor();
            int cards = 0;
            for (size_t page = 0; page < pager.pages.size(); ++page) {
                pager.ShowPage(static_cast<int>(page));
                // The page gets two frames to settle before its texts are measured.
                s.Frames(2);
                for (Text* text : panel.GetComponentsInChildren<Text>()) {
                    // An empty text has nothing to fit, and its font size does not matter.
                    if (text->text.empty()) continue;
                    const Vec2 box = text->rectTransform().rect().size();
                    const Vec2 need = text->PreferredSize(scale);
                    // One unit of slack keeps rounding in the layout from failing a text that
                    // fits.
                    EXPECT_LE(need.x, box.x + 1.0f)
                        << language << " " << width << "x" << height << ": " << text->text;
                    EXPECT_LE(need.y, box.y + 1.0f)
                        << language << " " << width << "x" << height << ": " << text->text;
                    // Keeps a text from passing the two checks above merely by being tiny.
                    EXPECT_GE(text->fontSize, 14) << text->text;
                }
                // Adds up the cards found on each page in turn. A card left off every page makes
                // the total too small, and one found on two pages makes it too large.
                cards += static_cast<int>(panel.GetComponentsInChildren<ItemPanel>().size());
            }
            EXPECT_EQ(cards, ItemTypeCount) << "every kind has its card, each on one page";
        }
    }
}

// The gallery shows the shop in another language than the device's: the header's count follows it.
TEST(ShopPanelLook, TheGallerysJapaneseShopCountsItsCoinsInJapanese) {
    // The language goes straight to the gallery's builder and the device's language is never
    // touched, so a count that followed the device would fail at least one of the two cases.
    for (auto [language, word] :
         {std::pair{DeviceLanguage::Japanese, "所持金 "}, std::pair{DeviceLanguage::English, "Money "}}) {
        Scene scene;
        FrameLoop loop;
        scene.BeginBuild();
        SceneObject& cell = scene.CreateObject("Cell");
        cell.AddComponent<Canvas>();
        cell.AddComponent<RectTransform>();
        // Shop returns a function that fills the cell; the canvas and rect are put on the cell
        // before it runs.
        GalleryShop::Shop(language)(cell);
        scene.FinishLoading();
        loop.Step(scene, 1.0f / 60.0f);
        Text* count = nullptr;
        for (ShopCoins* coins : scene.FindObjectsOfType<ShopCoins>())
            count = coins->GetComponent<Text>();
        ASSERT_TRUE(count);
        // Only the beginning is compared, so the test does not depend on the amount that follows
        // the word.
        EXPECT_EQ(count->text.rfind(word, 0), 0u) << count->text;
    }
}
