/*
 * Checks the vehicles as the running game presents them: their parts and resting pose at the
 * start, their catalogue entries and pictures, ramming, and the engine sound. Each test starts its
 * own quiet game. Those that look at standing vehicles first run 240 frames, so that later
 * readings are not disturbed by the settling. The ramming test then drives the truck by setting
 * its velocity, while the sound test goes through the tap and input calls a player's actions would
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/AudioSource.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/dev/ScriptedStart.h"
#include "game/enemies/Enemy.h"
#include "game/input/InputProxy.h"
#include "game/items/ItemDefine.h"
#include "game/player/DizorController.h"
#include "game/ui/LangText.h"
#include "game/vehicles/Tank.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "render/Texture2D.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "support/QuietMain.h"

namespace {

// Whether `p` lies inside one of the vehicle's solid boxes.
bool InsideSolid(const Vehicle& v, const Vec3& p) {
    // Looks only at colliders on the vehicle's own object, and skips triggers because the ramming
    // volume is not part of the body.
    for (Collider* c : v.sceneObject().GetComponents<Collider>())
        if (!c->isTrigger() && c->bounds().Contains(p)) return true;
    return false;
}
}  // namespace

TEST(VehicleTemplates, OneOfEachKindStandsReadyToRideOnTheStreetNearTheStart) {
    QuietMain game;
    // The street's colliders come in over the first frames; then the springs settle.
    game.Frames(240);
    // A set, so a second vehicle of the same kind adds nothing; the size of four at the end shows
    // that every kind was met.
    std::set<ItemType> kinds;
    for (Vehicle* v : game.scene->FindObjectsOfType<Vehicle>()) {
        SCOPED_TRACE(Vehicle::KindName(v->itemType));
        kinds.insert(v->itemType);
        const Transform& t = v->transform();
        EXPECT_LT(std::hypot(t.position().x, t.position().z), 30.0f) << "near the start";
        EXPECT_NEAR(t.position().y, 0.0f, 0.3f) << "standing on the street";
        EXPECT_LT(Vec3::Angle(t.up(), Vec3::up()), 3.0f) << "upright";
        EXPECT_LT(v->Speed(), 0.2f) << "at rest";

        EXPECT_EQ(v->thingType, ThingType::Vehicle);
        EXPECT_TRUE(v->Initialized);
        ASSERT_TRUE(v->rigid);
        EXPECT_FALSE(v->rigid->isKinematic());
        ASSERT_TRUE(v->RidingDizor);
        EXPECT_FALSE(v->RidingDizor->activeSelf()) << "Dizor shows on it only while he drives";
        EXPECT_TRUE(v->CameraPos && v->ShowInfoPos);
        EXPECT_FALSE(v->InSitePosList.empty());
        ASSERT_TRUE(v->LetGoPos);
        EXPECT_FALSE(InsideSolid(*v, v->LetGoPos->position())) << "an arm put there is clear of the body";
        ASSERT_TRUE(v->langText);
        EXPECT_EQ(v->langText->Default, Vehicle::KindName(v->itemType));
        int triggers = 0;
        // Unlike InsideSolid this count takes in the children too, so an extra trigger on any part
        // of the vehicle would be noticed.
        for (Collider* c : v->sceneObject().GetComponentsInChildren<Collider>())
            triggers += c->isTrigger();
        EXPECT_EQ(triggers, 1) << "one volume feels enemies for ramming";

        // Exactly one of the two controllers must be present: the air one on the plane, the
        // wheeled one on the others.
        const bool flies = v->itemType == ItemType::AirPlane;
        EXPECT_EQ(static_cast<bool>(v->airController), flies);
        EXPECT_EQ(static_cast<bool>(v->carController), !flies);
        if (v->carController) {
            // Two wheels for the scooter, four for the truck, and eight for what is left, the
            // tank.
            EXPECT_EQ(v->carController->wheels().size(),
                      v->itemType == ItemType::Scooter ? 2u : (v->itemType == ItemType::Truck ? 4u : 8u));
        }
        if (auto* tank = dynamic_cast<Tank*>(v)) {
            EXPECT_TRUE(tank->TankHead && tank->Launcher && tank->Launch);
            EXPECT_TRUE(tank->TankAmmoPref);
            // The muzzle stands out ahead of the turret, where shells leave the barrel.
            EXPECT_GT(tank->TankHead->InverseTransformPoint(tank->Launcher->position()).z, 3.0f);
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST(VehicleTemplates, TheCatalogueHoldsEveryVehicleKindsTemplateAndAPictureOfIt) {
    QuietMain game;
    ItemDefine* define = game.scene->FindSingle<ItemDefine>();
    ASSERT_NE(define, nullptr);
    for (ItemType kind : {ItemType::Scooter, ItemType::Truck, ItemType::Tank, ItemType::AirPlane}) {
        SCOPED_TRACE(Vehicle::KindName(kind));
        const Template* tmpl = define->GetTemplate(kind);
        // Tests the pointer and then the template itself, as an entry may exist and still be
        // empty.
        ASSERT_TRUE(tmpl && *tmpl);
        Texture2D* icon = define->GetIconFromItemType(kind);
        ASSERT_NE(icon, nullptr);
        // The model fills a good part of the square and leaves its corners clear.
        const std::vector<uint8_t>& px = icon->Pixels();
        // Counts the pixels whose fourth byte, their alpha, is not zero. For a picture of 64 by
        // 64, which is 4096 pixels, the count must lie between 410 and 3685.
        size_t covered = 0;
        for (size_t i = 3; i < px.size(); i += 4)
            covered += px[i] != 0;
        const size_t all = px.size() / 4;
        EXPECT_GT(covered, all / 10);
        EXPECT_LT(covered, all * 9 / 10);
        EXPECT_EQ(px[3], 0) << "the top left corner is clear";
    }
}

TEST(VehicleTemplates, ARunningTruckRamsTheEnemyItMeetsThroughItsTrigger) {
    // A gorilla on the cross street, in the way of the parked truck's nose.
    QuietMain game("Gorilla:1@22,0,-3");
    game.Frames(240);
    Vehicle* truck = nullptr;
    for (Vehicle* v : game.scene->FindObjectsOfType<Vehicle>())
        if (v->itemType == ItemType::Truck) truck = v;
    std::vector<Enemy*> enemies = game.scene->FindObjectsOfType<Enemy>();
    ASSERT_NE(truck, nullptr);
    ASSERT_EQ(enemies.size(), 1u);
    Enemy& gorilla = *enemies[0];
    // Taken before the shove as the base for the last check: with a durability of 10 and a truck
    // power of 5, at most 6.01 may be left.
    const float before = gorilla.Durability;
    bool touched = false;
    // Shoved along the street toward the gorilla faster than a stop-dead touch.
    for (int i = 0; i < 120 && !touched; ++i) {
        const Vec3 toward = gorilla.transform().position() - truck->transform().position();
        // Set anew on every frame, so that friction cannot slow the truck and its course follows
        // the gorilla. The height difference is dropped to keep the push level with the street.
        truck->rigid->SetVelocity(Vec3(toward.x, 0, toward.z).Normalized() * 12.0f);
        game.Frames(1);
        // Either sign counts as a touch, and the loop ends on the first, so the truck is not
        // pushed on into the gorilla afterwards.
        touched = gorilla.ContactVehicle.get() == truck || gorilla.Durability < before;
    }
    EXPECT_TRUE(touched) << "the trigger met the gorilla";
    // Its durability rose by one on the touch, then the truck's power hurt it.
    EXPECT_LE(gorilla.Durability, before + 1.0f - truck->VehiclePower + 0.01f);
}

TEST(VehicleTemplates, TheEngineHumsHigherAsTheDrivenScooterGathersSpeedAndFallsSilentLeftStanding) {
    QuietMain game;
    game.Frames(240);
    Vehicle* scooter = nullptr;
    for (Vehicle* v : game.scene->FindObjectsOfType<Vehicle>())
        if (v->itemType == ItemType::Scooter) scooter = v;
    ASSERT_NE(scooter, nullptr);
    AudioSource* hum = scooter->GetComponent<AudioSource>();
    ASSERT_NE(hum, nullptr);
    EXPECT_FALSE(hum->isPlaying()) << "silent while it stands unridden";
    // The frames after the tap are needed before the scooter is expected to be driven and humming.
    scooter->TapThis();
    game.Frames(30);
    ASSERT_TRUE(scooter->Driven());
    EXPECT_TRUE(hum->isPlaying());
    // The pitch with nobody accelerating, kept as the base: an idle pitch of 1.0 would have to
    // rise above 1.3.
    const float idle = hum->pitch;
    InputProxy* input = InputProxy::Ins(*game.scene);
    ASSERT_NE(input, nullptr);
    input->InputAccel(true);
    game.Frames(150);
    // Released before the speed is read; no frame runs in between, so the readings are still those
    // of full acceleration.
    input->InputAccel(false);
    EXPECT_GT(scooter->Speed(), 8.0f);
    EXPECT_GT(hum->pitch, idle * 1.3f) << "the note rises with the speed";
    // Takes Dizor off the moving scooter. It still has speed then, hence the 300 frames for it to
    // roll to a stop before silence is expected.
    DizorController::Ins(*game.scene)->SetVehicle(nullptr);
    game.Frames(300);
    EXPECT_LT(scooter->Speed(), 1.0f);
    EXPECT_FALSE(hum->isPlaying()) << "silent again once it stands";
}
