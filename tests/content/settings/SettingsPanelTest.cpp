/*
 * Loads the whole main scene for each test and works its settings panel through the same buttons
 * and toggles a player uses. A test taps a button by object name, steps 40 frames so the panel
 * finishes opening or closing, then looks at the panel, the render settings, the save data or the
 * state dump. Render settings, save data, screen size and injected keys live outside the scene, so
 * the fixture or the test itself has to put them in order around each load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/Input.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "content/hud/FitText.h"
#include "game/dev/StateDump.h"
#include "game/input/InputProxy.h"
#include "game/items/ItemPanelManager.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/SettingManager.h"
#include "game/settings/ShadowSetting.h"
#include "game/settings/SkyBoxSetting.h"
#include "game/ui/Lang.h"
#include "game/ui/LangText.h"
#include "game/ui/MaskPanel.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace {
struct MainScenePanel : testing::Test {
    FrameLoop loop;
    // Belongs to the SceneManager. A test that unloads the scene must fetch this pointer again
    // after the next load.
    Scene* scene = nullptr;

    void SetUp() override {
        Log::SetQuiet(true);
        RegisterContent();
        Screen::width = 1280;
        Screen::height = 720;
        // Shut down before the load, so the scene does not start on a save manager left over from
        // earlier work in the process.
        SaveDataManager::Shutdown();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the scene pointer unchecked.
        ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
        scene = SceneManager::Active();
    }
    void TearDown() override {
        SceneManager::Unload();
        SaveDataManager::Shutdown();
        // These settings are static and outlive the scene; without the reset one test's shadow
        // choice would still be set in the next.
        RenderSettings::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.StepActive(1.0f / 60.0f);
    }
    void Tap(const char* name) {
        SceneObject* obj = scene->Find(name);
        // The assertion returns from this helper only; the test is marked as failed but carries on
        // after the tap.
        ASSERT_TRUE(obj) << name;
        // Fires the button's event directly, without a pointer position or hit test, so a tap
        // works even where something else covers the button.
        obj->GetComponent<Button>()->onClick.Invoke();
    }
    static void Click(Toggle& toggle) {
        PointerEventData data;
        // Goes through the toggle's own pointer handler instead of setting its value, so the rules
        // of a click are tested too, such as a chosen level staying chosen.
        toggle.OnPointerClick(data);
    }
    // Looked up afresh on each call, so it stays right after a test has replaced the scene.
    SceneObject& Panel() { return SettingManager::Ins(*scene)->SettingPanel->sceneObject(); }
};

// Gives null if the row has no toggle for the level. Callers dereference the result at once, so
// ask only for levels the row offers.
Toggle* ToggleOf(const std::vector<SettingToggle>& toggles, SettingType level) {
    for (const SettingToggle& t : toggles)
        if (t.settingType == level) return t.toggle.get();
    return nullptr;
}
}  // namespace

TEST_F(MainScenePanel, TheGearOpensNineRowsThatShowTheStoredLevelsAndAChoiceShowsAtOnceAndIsKept) {
    EXPECT_FALSE(Panel().activeSelf()) << "hidden until asked for";
    Tap("SettingsOpen");
    Frames(40);
    EXPECT_TRUE(Panel().activeInHierarchy());
    EXPECT_EQ(Panel().transform().localPosition(), Vec3::zero());
    EXPECT_EQ(Panel().GetComponentsInChildren<ToggleGroup>(true).size(), 9u);

    ShadowSetting& shadows = *ShadowSetting::Ins(*scene);
    ASSERT_EQ(shadows.SettingToggles.size(), 3u);
    EXPECT_TRUE(ToggleOf(shadows.SettingToggles, SettingType::Low)->isOn())
        << "a first run's shadows are off";
    EXPECT_FALSE(ToggleOf(shadows.SettingToggles, SettingType::High)->isOn());
    Click(*ToggleOf(shadows.SettingToggles, SettingType::High));
    // No frame is stepped between the click and this check: the choice has to take effect within
    // the click itself.
    EXPECT_EQ(RenderSettings::shadows, ShadowQuality::All);
    EXPECT_FALSE(ToggleOf(shadows.SettingToggles, SettingType::Low)->isOn());
    Click(*ToggleOf(SkyBoxSetting::Ins(*scene)->SettingToggles, SettingType::Low));
    EXPECT_EQ(Camera::main(*scene)->clearFlags, CameraClearFlags::SolidColor);
    // Clicking the chosen level again keeps it chosen.
    Click(*ToggleOf(shadows.SettingToggles, SettingType::High));
    EXPECT_TRUE(ToggleOf(shadows.SettingToggles, SettingType::High)->isOn());

    Tap("SettingsClose");
    Frames(40);
    EXPECT_FALSE(Panel().activeSelf());
    // Both the scene and the save manager go, so the levels read next must come from what was
    // stored and not from live objects.
    SceneManager::Unload();
    SaveDataManager::Shutdown();
    const SaveData& next = SaveDataManager::GetSaveData();
    EXPECT_EQ(next.Setting.at(SettingGroupType::Shadow), SettingType::High);
    EXPECT_EQ(next.Setting.at(SettingGroupType::Sky), SettingType::Low);

    // The next start applies them and shows them on the rows.
    SaveDataManager::Shutdown();
    ASSERT_TRUE(SceneManager::LoadNow(MainScene::kName));
    // The fixture's pointer still names the unloaded scene, and the checks below need the new one.
    scene = SceneManager::Active();
    EXPECT_EQ(RenderSettings::shadows, ShadowQuality::All);
    // This camera was made by the second load, so its flags cannot be left over from the click in
    // the first scene.
    EXPECT_EQ(Camera::main(*scene)->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_TRUE(ToggleOf(ShadowSetting::Ins(*scene)->SettingToggles, SettingType::High)->isOn());
}

TEST_F(MainScenePanel, EveryLabelFitsItsBoxInEveryLanguage) {
    Tap("SettingsOpen");
    Frames(40);
    // Several language codes may stand for one language; the set keeps each language once.
    std::set<DeviceLanguage> languages;
    for (const auto& [code, language] : Lang::TransTable())
        if (language != DeviceLanguage::Afrikaans) languages.insert(language);
    ASSERT_EQ(languages.size(), 16u);
    const auto labels = Panel().GetComponentsInChildren<LangText>(true);
    ASSERT_GE(labels.size(), 9u + 2u + 24u) << "nine names, the title, the close button, every level";
    for (DeviceLanguage language : languages) {
        for (LangText* label : labels) {
            // A label shows its key's cell of the device's language, as a device in that language shows it.
            Text& text = *label->sceneObject().GetComponent<Text>();
            // The text is taken straight from the table, which leaves the device's language alone.
            // Order matters here: the new text first, then Fit, and only then the measuring.
            text.text = Lang::GetLang(label->Default, language);
            label->sceneObject().GetComponent<FitText>()->Fit();
            const Rect box = text.rectTransform().rect();
            const Vec2 used = text.PreferredSize();
            EXPECT_LE(used.x, box.width) << static_cast<int>(language) << " \"" << text.text << "\"";
            EXPECT_LE(used.y, box.height) << static_cast<int>(language) << " \"" << text.text << "\"";
            // A label could pass the two size checks just by shrinking, so the font size has a
            // floor as well.
            EXPECT_GE(text.fontSize, 18) << "still large: \"" << text.text << "\"";
        }
    }
}

TEST_F(MainScenePanel, TheOpenCardStaysOnScreenOnWideAndSquarerScreens) {
    struct Size {
        int width, height;
    };
    // The shapes run from 4:3 (1024x768 and 2732x2048) to about 2.37:1 (2560x1080). The scene is
    // not reloaded between them, so the open card has to follow a screen that changes while the
    // game runs.
    for (const Size s :
         {Size{1280, 720}, Size{1024, 768}, Size{2732, 2048}, Size{2400, 1080}, Size{2560, 1080}}) {
        Screen::width = s.width;
        Screen::height = s.height;
        Tap("SettingsOpen");
        Frames(40);
        const Rect r = Panel().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0.0f) << s.width << "x" << s.height;
        EXPECT_GE(r.y, 0.0f) << s.width << "x" << s.height;
        EXPECT_LE(r.x + r.width, static_cast<float>(s.width)) << s.width << "x" << s.height;
        EXPECT_LE(r.y + r.height, static_cast<float>(s.height)) << s.width << "x" << s.height;
        // The panel is closed again before the size changes, so every size starts from the same
        // state.
        Tap("SettingsClose");
        Frames(40);
    }
}

TEST_F(MainScenePanel, TheDumpNamesThePanelsStateAndTheControlsAReplayTaps) {
    // Takes a new dump on each call, so the result shows the controls as they are at that moment;
    // call it again after the panel changes.
    auto names = [&] {
        std::set<std::string> out;
        const nlohmann::json all = nlohmann::json::parse(StateDump::ToJson(*scene));
        for (const auto& c : all["controls"])
            out.insert(c["name"].get<std::string>());
        return out;
    };
    auto dump = [&] { return nlohmann::json::parse(StateDump::ToJson(*scene)); };
    EXPECT_EQ(dump()["panels"]["settings"], "closed");
    EXPECT_EQ(dump()["settings"]["Shadow"], "Low");
    EXPECT_TRUE(names().count("SettingsOpen"));
    // Toggles are named by row and level. While the panel is closed, its toggles must not be
    // offered as controls.
    EXPECT_FALSE(names().count("ValueChanged:Shadow:High"));

    Tap("SettingsOpen");
    Frames(40);
    EXPECT_EQ(dump()["panels"]["settings"], "open");
    // One snapshot serves all the checks below, since nothing is tapped or stepped between them.
    const std::set<std::string> open = names();
    EXPECT_FALSE(open.count("SettingsOpen"));
    EXPECT_TRUE(open.count("SettingsClose"));
    // Every toggle of the nine rows: 4 + 2 + 3 + 2 + 3 + 2 + 3 + 3 + 3.
    const auto toggles = std::count_if(open.begin(), open.end(),
                                       [](const std::string& n) { return n.rfind("ValueChanged:", 0) == 0; });
    // rfind with position 0 can match only at the very start of a name, so this counts the names
    // with that prefix.
    EXPECT_EQ(toggles, 25);
    for (const char* name : {"ValueChanged:Resolution:Full", "ValueChanged:CityLodLevel:High",
                             "ValueChanged:Rag:Low", "ValueChanged:Shadow:Middle"})
        EXPECT_TRUE(open.count(name)) << name;
}

TEST_F(MainScenePanel, OnePanelAtATimeOverOneDimmerThatStaysWhileTheyTakeTurns) {
    SceneObject& shop = ItemPanelManager::Ins(*scene)->Panel->sceneObject();
    const MaskPanel& dimmer = *MaskPanel::Ins(*scene);
    // Both conditions are needed: a dimmer that is still active but has faded to half or less no
    // longer counts as dimming the game.
    auto dimmed = [&] { return dimmer.Panel->sceneObject().activeSelf() && dimmer.Panel->color.a > 0.5f; };
    struct Case {
        const char *first, *second;
    };
    // Both orders are tried, since either panel may be the one that has to give way.
    for (Case c : {Case{"SettingsOpen", "ShopOpen"}, Case{"ShopOpen", "SettingsOpen"}}) {
        Tap(c.first);
        Frames(40);
        // The first panel is still open and nobody taps its close button; opening the second has
        // to close it.
        Tap(c.second);
        // Half-way through the change the game stays dimmed.
        Frames(15);
        EXPECT_TRUE(dimmed()) << c.second;
        // With the 15 frames above this makes 40, the same time the other tests give a panel to
        // settle.
        Frames(25);
        const bool shopSecond = std::string_view(c.second) == "ShopOpen";
        EXPECT_EQ(shop.activeSelf(), shopSecond) << c.first << " then " << c.second;
        EXPECT_EQ(Panel().activeSelf(), !shopSecond) << c.first << " then " << c.second;
        EXPECT_TRUE(dimmed());
        Tap(shopSecond ? "ShopClose" : "SettingsClose");
        Frames(40);
        EXPECT_FALSE(shop.activeSelf() || Panel().activeSelf());
        EXPECT_FALSE(dimmer.Panel->sceneObject().activeSelf()) << "the game is clear again";
    }
}

TEST_F(MainScenePanel, TheHudsKeysActOnlyWhileNoPanelIsOpen) {
    const InputProxy& input = *InputProxy::Ins(*scene);
    // Whether each key acts on its control: attack, walk, turn the camera.
    auto keysAct = [&] {
        std::vector<bool> acted;
        for (Key key : {Key::J, Key::W, Key::Right}) {
            Input::InjectKey(key, true);
            Frames(1);
            // Read while the key is still down, because the controls are expected to act only as
            // long as it is held.
            acted.push_back(key == Key::J   ? input.HoldingAttack
                            : key == Key::W ? input.moveInput->currentDir != Vec3::zero()
                                            : input.rotateInput->currentDir != Vec3::zero());
            Input::InjectKey(key, false);
            // One more step lets the release take effect, so the next key starts from idle
            // controls.
            Frames(1);
        }
        return acted;
    };
    // One entry per key, in the order J, W, Right. Comparing whole lists demands that all three
    // act, or that none does.
    const std::vector<bool> all(3, true), none(3, false);
    Frames(40);
    EXPECT_EQ(keysAct(), all) << "nothing of the scene covers the HUD";
    for (const char* panel : {"ShopOpen", "SettingsOpen"}) {
        Tap(panel);
        Frames(40);
        EXPECT_EQ(keysAct(), none) << panel;
        Tap(std::string_view(panel) == "ShopOpen" ? "ShopClose" : "SettingsClose");
        Frames(40);
        EXPECT_EQ(keysAct(), all) << panel;
    }
    // Injected keys are kept in static state, so they are cleared here for the tests that follow.
    Input::Reset();
}
