/*
 * Checks which text a LangText component shows: the scene's own Default for English, the scene's
 * own Japanese for Japanese, and the translation table for other languages. Each test picks a
 * device language through the fixture, which installs a small table and reloads Lang, then builds
 * an object from a template and compares the result. The language override, the text asset and
 * Lang's table are global, so TearDown puts them back for whatever test runs next.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/DeviceInfo.h"
#include "game/ui/Lang.h"
#include "game/ui/LangText.h"
#include "scene/Engine.h"
#include "scene/Resources.h"
#include "ui/Text.h"

namespace {
const char* const kAsset = "TextData/MultiLang";
// The English and Japanese cells of Handgun differ from the "Handgun" and "拳銃" that the tests give
// the component, so the shown text tells which source it came from.
const std::string kTable =
    "origin\ten\tfr\tde-de\tja\n"
    "Handgun\tHand gun\tPistolet\tPistole\tテーブルの拳銃\n"
    "Reset\tReset\tRecommencer\tNeu starten\tリセット\n";

// A label as the scene builds it: the component's fields are set before it is created.
class TranslatedLabel : public ::testing::Test {
protected:
    Scene scene;

    void TearDown() override {
        Resources::RemoveText(kAsset);
        DeviceInfo::SetLanguageOverride("");
        Lang::Reload();
    }
    void Device(const char* code) {
        DeviceInfo::SetLanguageOverride(code);
        Resources::AddText(kAsset, kTable);
        // Reload comes last because Lang has to pick up both the new language and the new table.
        Lang::Reload();
    }
    LangText& Label(const std::string& english, const std::string& japanese) {
        SceneObject& obj = scene.Instantiate(Template("Label", [=](SceneObject& root) {
            root.AddComponent<Text>().text = "unset";
            LangText& t = root.AddComponent<LangText>();
            t.Default = english;
            t.Japanese = japanese;
        }));
        return *obj.GetComponent<LangText>();
    }
    static std::string Shown(const LangText& t) { return t.sceneObject().GetComponent<Text>()->text; }
};
}  // namespace

TEST_F(TranslatedLabel, ShowsTheDeviceLanguageWhenCreated) {
    const struct {
        const char* device;
        const char* shown;
    } cases[] = {
        {"en_GB", "Handgun"},  // the scene's English, not the table's
        {"ja_JP", "拳銃"},     // the scene's Japanese, not the table's
        {"fr_FR", "Pistolet"}, {"de", "Pistole"}, {"pl", "Hand gun"},  // no column: the table's English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Device(c.device);
        LangText& label = Label("Handgun", "拳銃");
        EXPECT_TRUE(label.Initialized);
        EXPECT_EQ(label.Current, c.shown);
        EXPECT_EQ(Shown(label), c.shown);
    }
    Device("de");
    EXPECT_EQ(Shown(Label("Never in the table", "未翻訳")), "Never in the table");
}

TEST_F(TranslatedLabel, LevelSuffixAndOtherTarget) {
    Device("fr");
    LangText& label = Label("Handgun", "拳銃");
    SceneObject& hud = scene.CreateObject("HudLabel");
    Text& hudText = hud.AddComponent<Text>();
    label.targetText = Ref<Text>(&hudText);
    // The label got its text at creation, so ChangeLang must run again to join prefix, translation
    // and suffix: "" + "Pistolet" + " Lv3".
    label.suf = " Lv" + std::to_string(3);
    label.ChangeLang();
    EXPECT_EQ(hudText.text, "Pistolet Lv3");
    EXPECT_EQ(Shown(label), "Pistolet") << "its own label is left as it was";
    label.pre = "> ";
    label.ChangeLang();
    EXPECT_EQ(label.Current, "> Pistolet Lv3");
}

TEST_F(TranslatedLabel, ExplicitLanguage) {
    Device("de");
    // The exclamation mark sets the scene's Japanese apart from the table's "リセット".
    LangText& label = Label("Reset", "リセット!");
    label.ChangeLang(DeviceLanguage::English);
    EXPECT_EQ(Shown(label), "Reset");
    label.ChangeLang(DeviceLanguage::Japanese);
    EXPECT_EQ(Shown(label), "リセット!");
    // Any other language reads the table for the device's language.
    label.ChangeLang(DeviceLanguage::French);
    EXPECT_EQ(Shown(label), "Neu starten");
}

TEST_F(TranslatedLabel, WithoutAnyTextLabel) {
    Device("fr");
    SceneObject& obj = scene.Instantiate(
        Template("Bare", [](SceneObject& root) { root.AddComponent<LangText>().Default = "Reset"; }));
    LangText& label = *obj.GetComponent<LangText>();
    // Without a Text on the object the target stays empty, yet Current still receives the
    // translation.
    EXPECT_FALSE(label.targetText);
    EXPECT_EQ(label.Current, "Recommencer");
}
