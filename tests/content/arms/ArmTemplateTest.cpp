/*
 * Checks the ten arm kinds in a running main scene, first as templates dropped onto the street and
 * then as the arms the scene itself lays about the start. The first test inspects live components,
 * while the other two read the state dump after 150 frames, when the arms have been laid and have
 * had time to settle. Item kinds 0 to 9 are the arms, which is why the first loop stops at ten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/arms/Arm.h"
#include "game/arms/GunArm.h"
#include "game/arms/Taser.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/StateDump.h"
#include "game/items/ItemDefine.h"
#include "game/ui/LangText.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "support/QuietMain.h"

namespace {
using Json = nlohmann::json;

// These two kinds have no muzzle effect or shot sound, so the template test ends its checks early
// for them.
bool Melee(ItemType kind) {
    return kind == ItemType::GolfClub || kind == ItemType::Katana;
}
// The kinds whose template must carry a hold for the left hand; for the rest that reference must
// be unset.
bool TwoHanded(ItemType kind) {
    return kind == ItemType::ShotGun || kind == ItemType::AssaultRifle || kind == ItemType::Sniper ||
           kind == ItemType::FlameThrower || kind == ItemType::RocketLauncher;
}
}  // namespace

TEST(ArmTemplates, EveryKindLandsAsATakeableArmWithItsPartsAndLabel) {
    QuietMain game;
    ItemDefine* define = game.scene->FindSingle<ItemDefine>();
    ASSERT_NE(define, nullptr);
    // The street's colliders come in around Dizor over the first frames.
    game.Frames(60);
    for (int k = 0; k < 10; ++k) {
        const auto kind = static_cast<ItemType>(k);
        SCOPED_TRACE(Arm::KindName(kind));
        const Template* tmpl = define->GetTemplate(kind);
        ASSERT_TRUE(tmpl && *tmpl) << "the catalogue's slot is filled";
        // Each arm is dropped from 1.5 units up and 2 units beyond the last, from z 3 for kind 0
        // to z 21 for kind 9, so that they do not land on one another.
        SceneObject& obj =
            game.scene->Instantiate(*tmpl, Vec3(0.0f, 1.5f, 3.0f + 2.0f * static_cast<float>(k)));
        // The fields read below are filled when the new object's components start, so frames have
        // to run first.
        game.Frames(2);
        Arm* arm = obj.GetComponent<Arm>();
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->itemType, kind);
        EXPECT_EQ(arm->thingType, ThingType::Arm);
        EXPECT_TRUE(arm->Initialized);
        EXPECT_TRUE(arm->rigid && !arm->rigid->isKinematic());
        EXPECT_TRUE(arm->col && arm->col->enabled());
        EXPECT_TRUE(arm->RigntHandPoint);
        EXPECT_TRUE(arm->ShowInfoPos);
        EXPECT_FALSE(arm->InSitePosList.empty());
        EXPECT_EQ(static_cast<bool>(arm->LeftIKTransform), TwoHanded(kind))
            << "a left-hand hold on long arms only";
        ASSERT_TRUE(arm->langText);
        EXPECT_EQ(arm->langText->Default, define->GetItemConsiderLevel(kind, 0).DefaultName);
        // The label is expected to show level 0, in line with the catalogue entry asked for above
        // it.
        EXPECT_EQ(arm->langText->suf, " Lv0");
        if (Melee(kind)) continue;
        auto* gun = dynamic_cast<GunArm*>(arm);
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->particle) << "a muzzle effect";
        EXPECT_TRUE(gun->audioSource) << "a shot sound";
        if (auto* taser = dynamic_cast<Taser*>(arm)) {
            EXPECT_TRUE(taser->LightObj && taser->LightEndPos);
            EXPECT_FALSE(taser->LightObj->sceneObject().activeSelf()) << "the lightning waits for a target";
        }
    }
    // What falls comes to rest on the street instead of through it.
    game.Frames(120);
    // The search also finds the arms the scene laid by itself, so they are held to the same limit
    // as the ten dropped here.
    for (Arm* arm : game.scene->FindObjectsOfType<Arm>())
        EXPECT_GT(arm->transform().position().y, -0.5f)
            << Arm::KindName(arm->itemType) << " at x " << arm->transform().position().x << " z "
            << arm->transform().position().z;
}

TEST(ArmTemplates, OneArmOfEveryKindLiesOnOpenGroundNearTheStartTheHandgunNearest) {
    QuietMain game;
    game.Frames(150);
    const Json dump = Json::parse(StateDump::ToJson(*game.scene));
    ASSERT_EQ(dump["arms"].size(), 10u);
    std::set<std::string> kinds;
    std::string nearest;
    float nearestDistance = 1e9f;
    for (const Json& arm : dump["arms"]) {
        kinds.insert(arm["kind"].get<std::string>());
        const float x = arm["position"][0], y = arm["position"][1], z = arm["position"][2];
        // Distance is measured along the ground from the origin, where Dizor starts; height has
        // its own check below.
        const float d = std::hypot(x, z);
        EXPECT_LE(d, 40.0f) << arm["kind"];
        EXPECT_LT(std::fabs(y), 1.0f) << arm["kind"] << " lies on the ground, not on a roof";
        EXPECT_FALSE(arm["held"].get<bool>());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = arm["kind"];
        }
    }
    // Ten arms with ten different names leave no room for a duplicate, so there is exactly one of
    // each kind.
    EXPECT_EQ(kinds.size(), 10u);
    EXPECT_EQ(nearest, "Handgun");
}

TEST(ArmTemplates, APlacedArmKeepsItsPlaceUnderTheCapAndTheFarthestLaidArmMakesRoom) {
    // The placed taser is an eleventh arm on top of the ten laid kinds, so one of them has to go
    // to stay at ten.
    QuietMain game("Taser:3@0,0,1.5");
    game.Frames(150);
    const Json dump = Json::parse(StateDump::ToJson(*game.scene));
    ASSERT_EQ(dump["arms"].size(), 10u) << "the default cap";
    bool placed = false, golfClub = false;
    for (const Json& arm : dump["arms"]) {
        // Kind and level are matched together, so a laid taser of another level does not pass for
        // the placed one.
        placed = placed || (arm["kind"] == "Taser" && arm["level"] == 3);
        golfClub = golfClub || arm["kind"] == "GolfClub";
    }
    EXPECT_TRUE(placed);
    EXPECT_FALSE(golfClub) << "the farthest of the laid kinds gives way";
}
