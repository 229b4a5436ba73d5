/*
 * Checks what melee arms share: the values they take from the item catalogue, being taken and
 * dropped, removal when far from Dizor, throwing, and joining a HUD that is built after them. The
 * arms are added to a small player world, and the tests drive them through taps, throw input and
 * stepped frames. Holding an arm changes its parent, body and collider together, and letting go
 * has to restore all three.
 */
#include <gtest/gtest.h>

#include "content/hud/Hud.h"
#include "game/arms/GolfClub.h"
#include "game/arms/Katana.h"
#include "game/core/Arms.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemManager.h"
#include "game/ui/LangText.h"
#include "support/PlayerWorld.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// Dizor with a right hand, the arms' container and the item registry; arms are real bodies on
// the ground in front of him.
struct ArmWorld : PlayerWorld {
    Transform* hand = nullptr;
    // Parent of the arms that nobody holds; the tests recognise a dropped arm by this transform.
    Arms* container = nullptr;
    ItemManager* items = nullptr;
    ArmWorld() {
        hand = &dizorObject->CreateChild("RightHand").transform();
        hand->SetLocalPosition(Vec3(0.3f, 1.2f, 0.2f));
        arms->RightHandPos = Ref<Transform>(*hand);
        container = &scene.CreateObject("Arms").AddComponent<Arms>();
        items = &scene.CreateObject("Items").AddComponent<ItemManager>();
    }
    // The body and collider are added before T because the arm looks for them as it is added: the
    // first test finds both linked without running a frame. The parent is set before the position,
    // so that the position is a world position whatever the container's transform.
    template <class T>
    T& Add(const Vec3& at) {
        SceneObject& obj = scene.CreateObject("Arm");
        obj.transform().SetParent(&container->transform());
        obj.transform().SetPosition(at);
        obj.AddComponent<RigidBody>();
        obj.AddComponent<BoxCollider>(Vec3(0.2f, 0.2f, 1.0f), Vec3::zero());
        return obj.AddComponent<T>();
    }
};
}  // namespace

TEST(ArmBase, MeleeArmsTakeTheirCatalogueValuesAndRegister) {
    ArmWorld w;
    ItemDefine catalogue;
    struct Case {
        ItemType type;
        const char* name;
    };
    for (const Case c : {Case{ItemType::GolfClub, "GolfClub"}, Case{ItemType::Katana, "Katana"}}) {
        // The casts are needed because the two branches have unrelated reference types, and the
        // conditional operator needs a common one.
        Arm& arm = c.type == ItemType::GolfClub ? static_cast<Arm&>(w.Add<GolfClub>(Vec3(1, 0.2f, 2)))
                                                : static_cast<Arm&>(w.Add<Katana>(Vec3(-1, 0.2f, 2)));
        const Item item = catalogue.GetItemConsiderLevel(c.type, 0);
        EXPECT_TRUE(arm.Initialized) << c.name;
        EXPECT_EQ(arm.itemType, c.type);
        EXPECT_EQ(arm.uiType, UIType::AttackArm);
        EXPECT_EQ(arm.thingType, ThingType::Arm) << "an arm's kind is set before the base runs";
        EXPECT_EQ(arm.nameLevel, "0");
        EXPECT_EQ(arm.NameWithLevel(), item.DefaultName + " Lv0");
        EXPECT_EQ(arm.AttackPower, item.Power);
        ASSERT_TRUE(arm.UsuallySite && arm.AmingSite);
        // The aimed sight is twice the size of the usual one and reaches half as far again: a
        // record with aim 100 and range 15 gives an aimed size of 200 and a distance of 22.5.
        EXPECT_EQ(arm.UsuallySite->Size.x, item.AimX);
        EXPECT_EQ(arm.AmingSite->Size.y, 2.0f * item.AimY);
        EXPECT_EQ(arm.AmingSite->Distance, 1.5f * item.Range);
        EXPECT_TRUE(arm.rigid && arm.col) << "its own body and collider are found";
        // An arm enters the registry by itself and at the back, so the newest arm is the last
        // entry.
        EXPECT_EQ(w.items->arms.back().get(), &arm);
        EXPECT_STREQ(Arm::KindName(c.type), c.name);
    }
    EXPECT_EQ(w.items->arms.size(), 2u);

    // A lock-on count is cut toward zero, the same for both sights.
    Arm& arm = *w.items->arms.front();
    // A lock-on of 2.9 must give 2, where rounding would give 3.
    Item odd;
    odd.LockOn = 2.9f;
    odd.Interval = 0.5f;
    arm.SetItemPerformance(odd);
    EXPECT_EQ(arm.UsuallySite->MaxLockOn, 2);
    EXPECT_EQ(arm.AmingSite->MaxLockOn, 2);
    EXPECT_EQ(arm.FireInterval.interval, 0.5f);
    EXPECT_EQ(arm.FireInterval.elapsed, 0.0f);
    // Thirty frames are half a second; the tolerance absorbs the rounding in the summed frame
    // times.
    w.Frames(30);
    EXPECT_NEAR(arm.FireInterval.elapsed, 0.5f, 1e-4f) << "the fire timer runs while nobody fires";
}

TEST(ArmBase, TakingPutsTheArmInTheHandAndASecondTakeDropsTheFirst) {
    ArmWorld w;
    Katana& first = w.Add<Katana>(Vec3(1, 0.2f, 2));
    GolfClub& second = w.Add<GolfClub>(Vec3(-1, 0.2f, 2));
    w.Frames(2);
    first.TapThis();
    EXPECT_EQ(w.arms->currentArm.get(), &first);
    EXPECT_EQ(first.transform().parent(), w.hand);
    // A kinematic body with its collider off is not moved by gravity or contacts, so the arm can
    // follow the hand.
    EXPECT_TRUE(first.rigid->isKinematic());
    EXPECT_FALSE(first.col->enabled());
    w.Frames(10);
    EXPECT_NEAR((first.transform().position() - w.hand->position()).Magnitude(), 0.0f, 1e-3f)
        << "held arms travel with the hand";

    // There is no drop call in between: taking the second arm has to release the first and undo
    // its parent, body and collider changes.
    second.TapThis();
    EXPECT_EQ(w.arms->currentArm.get(), &second);
    EXPECT_EQ(first.transform().parent(), &w.container->transform()) << "back among the arms";
    EXPECT_FALSE(first.rigid->isKinematic());
    EXPECT_TRUE(first.col->enabled());

    w.arms->LetGo();
    EXPECT_FALSE(w.arms->currentArm);
    EXPECT_EQ(second.transform().parent(), &w.container->transform());
}

TEST(ArmBase, AnArmPast100FromDizorGoesAtTheNextOncePerSecondCheck) {
    ArmWorld w;
    Katana& near = w.Add<Katana>(Vec3(1, 0.2f, 2));
    Katana& far = w.Add<Katana>(Vec3(-1, 0.2f, 2));
    // The references turn false when their arm is destroyed, which lets the test see the removal
    // without touching the dead object through far.
    const Ref<Arm> nearRef(near), farRef(far);
    w.Frames(1);
    near.DistanceWIthDizor = 100.0f;
    far.DistanceWIthDizor = 100.1f;
    // With the frame above this makes 58, just short of the check at one second; the six frames
    // after it reach 64 and pass it. The margin on both sides keeps rounding of the frame times
    // from deciding the result.
    w.Frames(57);
    EXPECT_TRUE(farRef) << "not before the check";
    w.Frames(6);
    EXPECT_FALSE(farRef);
    EXPECT_TRUE(nearRef) << "100 itself is within reach";
    // The registry must lose the arm too, or it would keep an entry for an object that is gone.
    ASSERT_EQ(w.items->arms.size(), 1u);
    EXPECT_EQ(w.items->arms[0].get(), &near);
}

TEST(ArmBase, AThrownArmFliesAlongThePathPreviewedForItsHold) {
    ArmWorld w;
    Katana& arm = w.Add<Katana>(Vec3(1, 0.2f, 2));
    w.Frames(2);
    arm.TapThis();
    w.input->InputThrow(true);
    w.Frames(60);
    ASSERT_EQ(w.arms->Trajectories.size(), 10u) << "the path is shown while the throw is held";
    // The positions are copied because releasing the throw clears the markers.
    std::vector<Vec3> previewed;
    for (const auto& marker : w.arms->Trajectories)
        previewed.push_back(marker->transform().position());
    w.input->InputThrow(false);
    EXPECT_TRUE(w.arms->Trajectories.empty());
    // The throw animation's release moment.
    w.arms->ThrowEvent();
    // Releasing the input does not yet throw; the arm leaves the hand in ThrowEvent, which the
    // test calls itself in place of the animation.
    EXPECT_FALSE(w.arms->currentArm);
    EXPECT_EQ(arm.transform().parent(), &w.container->transform());
    // The push lands with the next physics step; from then on the body follows the path.
    const float dt = 1.0f / 60.0f;
    float flown = 0.0f;
    for (size_t i = 0; i < 6; ++i) {
        // Markers lie 0.15 s apart, so marker i is compared after 0.15 * i seconds: marker 0 at
        // the release itself, marker 1 nine frames later. The 1e-4 keeps a sum that falls a hair
        // short of the mark from costing an extra frame.
        while (flown + 1e-4f < 0.15f * static_cast<float>(i)) {
            w.Frames(1, dt);
            flown += dt;
        }
        EXPECT_LT((arm.transform().position() - previewed[i]).Magnitude(), 0.25f) << "marker " << i;
    }
}

TEST(ArmBase, AnArmMadeBeforeTheHudOrItsPartsJoinsThemWhenTheSceneStarts) {
    ArmWorld w;
    SceneObject& obj = w.scene.CreateObject("Katana");
    obj.transform().SetPosition(Vec3(0.5f, 0.2f, 3));
    // At this moment there is no body, label or HUD, so these links can only be made later, once
    // frames run.
    Katana& arm = obj.AddComponent<Katana>();
    // Parts a template adds after the arm itself.
    obj.AddComponent<LangText>().Default = "Katana";
    obj.AddComponent<RigidBody>();
    arm.InSitePosList.emplace_back(obj.transform());
    EXPECT_FALSE(arm.TakeImage) << "no HUD yet";
    w.scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    BuildHud(w.scene);
    w.Frames(30);
    ASSERT_TRUE(arm.TakeImage);
    ASSERT_TRUE(arm.InfoText);
    ASSERT_TRUE(arm.langText);
    EXPECT_EQ(arm.langText->Current, "Katana Lv0");
    EXPECT_EQ(arm.InfoText->text, "Katana Lv0");
    EXPECT_TRUE(arm.rigid);
    EXPECT_TRUE(ThingManager::Ins(w.scene)->Things.Find(arm.ThingId)) << "the walk measures it";
    ASSERT_TRUE(arm.TakeImage->sceneObject().activeSelf()) << "within reach, its button shows";
    // Going through the button's click, and not TapThis, also proves that the arm connected itself
    // to the button it was given.
    arm.TakeImage->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(w.arms->currentArm.get(), &arm);
}
