/*
 * Checks the name label and take button a Thing places on the HUD: when they show, where they
 * stand, what a click does and that they go with their Thing. LabelScene adds a camera to the real
 * HUD, and Add sets up a Thing and runs a few frames, so its labels exist before a test looks at
 * them. Tests then set distance or sight by hand and run a frame or a direct Update; the last one
 * resizes the sight and lets the registry decide.
 */
#include <gtest/gtest.h>

#include "game/core/Thing.h"
#include "game/core/ThingManager.h"
#include "game/input/SiteManager.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "support/HudFixture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
struct Tapped : Thing {
    int taps = 0;
    void TapThis() override { ++taps; }
};

// The real HUD (its name label and take button templates, the registry) and a game camera at the
// origin looking along +z; without Dizor the test sets the distances the walk would measure.
struct LabelScene : HudScene {
    LabelScene() {
        SceneObject& eye = scene.CreateObject("Camera");
        eye.AddComponent<Camera>();
        eye.AddComponent<LerpCamera>();
        Frames(1);
    }
    Tapped& Add(ThingType type, const Vec3& at) {
        SceneObject& obj = scene.CreateObject("Thing");
        obj.transform().SetPosition(at);
        Tapped& thing = obj.AddComponent<Tapped>();
        thing.thingType = type;
        // The type, probe point and label anchor are in place before Initialize; the type decides,
        // for example, whether there is a take button.
        thing.InSitePosList.emplace_back(obj.transform());
        thing.ShowInfoPos = Ref<Transform>(obj.CreateChild("Info").transform());
        thing.ShowInfoPos->SetLocalPosition(Vec3(0, 1, 0));
        thing.Initialize();
        Frames(3);
        return thing;
    }
    // A null component counts as not shown, so a missing label fails a check instead of crashing
    // the test.
    static bool Shown(const Component* c) { return c && c->sceneObject().activeSelf(); }
};
}  // namespace

TEST(ThingLabels, AnArmShowsItsNameWithin18AndItsTakeButtonWithin12) {
    LabelScene hud;
    Tapped& arm = hud.Add(ThingType::Arm, Vec3(0, 0, 8));
    ASSERT_TRUE(arm.InfoText);
    ASSERT_TRUE(arm.TakeImage);
    EXPECT_EQ(arm.InfoText->transform().GetSiblingIndex(), 0) << "labels under everything else";
    EXPECT_EQ(arm.TakeImage->transform().GetSiblingIndex(),
              static_cast<int>(arm.TakeImage->transform().parent()->childCount()) - 1)
        << "the button on top";
    ASSERT_TRUE(arm.InCamera);
    struct Case {
        float distance;
        bool label, button;
    };
    // Both limits are exclusive: exactly 12 has no button and exactly 18 no label. The order jumps
    // back and forth so that each element has to switch on again as well as off.
    for (const Case c : {Case{11, true, true}, Case{20, false, false}, Case{12, true, false},
                         Case{17.9f, true, false}, Case{18, false, false}, Case{11.9f, true, true}}) {
        arm.DistanceWIthDizor = c.distance;
        hud.Frames(1);
        EXPECT_EQ(LabelScene::Shown(arm.InfoText.get()), c.label) << c.distance;
        EXPECT_EQ(LabelScene::Shown(arm.TakeImage.get()), c.button) << c.distance;
    }
    // The label follows the Info child, one unit above the Thing at (0, 0, 8), hence the point (0,
    // 1, 8).
    const Vec3 above = LerpCamera::Ins(hud.scene)->thisCamera->WorldToScreenPoint(Vec3(0, 1, 8));
    EXPECT_NEAR(arm.InfoText->transform().position().x, above.x, 0.5f);
    EXPECT_NEAR(arm.InfoText->transform().position().y, above.y, 0.5f);

    // The take button calls the Thing's own tap, once per click.
    arm.DistanceWIthDizor = 5;
    hud.Frames(1);
    arm.TakeImage->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(arm.taps, 1);
    // The label and button were hidden and shown several times above; a single listener shows that
    // none was added along the way.
    EXPECT_EQ(arm.TakeImage->GetComponent<Button>()->onClick.ListenerCount(), 1);
}

TEST(ThingLabels, AnEnemyHasNoButtonAndShowsItsNameOnlyInTheSight) {
    LabelScene hud;
    Tapped& enemy = hud.Add(ThingType::Enemy, Vec3(0, 0, 8));
    EXPECT_FALSE(enemy.TakeImage);
    for (const bool inSite : {true, false, true}) {
        enemy.InSite = inSite;
        // Update is called directly so that no registry pass can overwrite InSite between setting
        // it and reading the result.
        enemy.Update();
        EXPECT_EQ(LabelScene::Shown(enemy.InfoText.get()), inSite);
    }
}

TEST(ThingLabels, LabelAndButtonGoWithTheirThing) {
    LabelScene hud;
    Tapped& arm = hud.Add(ThingType::Arm, Vec3(0, 0, 8));
    // These references turn false once their target is destroyed, so they are copied while the arm
    // is alive; the arm itself must not be read afterwards.
    Ref<Text> label = arm.InfoText;
    Ref<Image> button = arm.TakeImage;
    Destroy(arm.sceneObject());
    hud.Frames(1);
    EXPECT_FALSE(label);
    EXPECT_FALSE(button);
}

TEST(ThingRegistryOnTheHud, TheInSightTestFollowsTheSightAsItChangesSize) {
    LabelScene hud;
    // Slightly off the axis on purpose: with inclusive bounds, an enemy exactly in the middle
    // could still count as inside a sight of zero size.
    Tapped& centre = hud.Add(ThingType::Enemy, Vec3(0.4f, 0, 8));
    Tapped& aside = hud.Add(ThingType::Enemy, Vec3(4.5f, 0, 8));
    hud.Frames(10);
    ASSERT_TRUE(centre.InSite);
    ASSERT_FALSE(aside.InSite) << "outside the 600-unit frame";
    SiteManager* site = SiteManager::Ins(hud.scene);
    site->SetSite(std::make_shared<SiteInfo>(Vec2(1600, 900), 20.0f, 2));
    // The frames give the sight time to reach its new size and the registry time to complete a
    // pass with it.
    hud.Frames(40);
    EXPECT_TRUE(aside.InSite) << "inside the widened frame";
    site->SetSite(std::make_shared<SiteInfo>(Vec2(0, 0), 100.0f, 1));
    hud.Frames(40);
    EXPECT_FALSE(centre.InSite) << "a sight shrunk to nothing holds nobody";
    EXPECT_FALSE(aside.InSite);
}
