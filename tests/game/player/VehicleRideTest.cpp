/*
 * Seats Dizor on a scooter and a tank through `TapThis`, the call behind their buttons, and checks
 * what a ride takes over and gives back: his controller, the camera's target, the sight, the rider
 * figure and the arm in his hand. `RideWorld` adds the vehicles, a katana and the objects they
 * rely on to the player's world. Pedals are flags on the shared input that stay held until a test
 * clears them, and `SetVehicle(nullptr)` gets him off.
 */
#include <gtest/gtest.h>

#include "game/arms/Katana.h"
#include "game/core/Arms.h"
#include "game/input/SiteManager.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/Scooter.h"
#include "game/vehicles/Tank.h"
#include "physics/Collider.h"
#include "support/PlayerWorld.h"
#include "support/VehicleKit.h"
#include "ui/Image.h"

namespace {
// Dizor with a right hand, the arms' container, the item registry and the sight; a scooter and a
// tank stand a few units ahead of him and a katana lies at his feet.
struct RideWorld : PlayerWorld {
    // Plain pointers to objects of the scene; nothing here owns them, so they must not be used
    // after the world ends.
    Transform* hand = nullptr;
    SiteManager* site = nullptr;
    Scooter* scooter = nullptr;
    Tank* tank = nullptr;
    Katana* katana = nullptr;
    RideWorld() {
        hand = &dizorObject->CreateChild("RightHand").transform();
        hand->SetLocalPosition(Vec3(0.3f, 1.2f, 0.2f));
        arms->RightHandPos = Ref<Transform>(*hand);
        Arms& container = scene.CreateObject("Arms").AddComponent<Arms>();
        scene.CreateObject("Items").AddComponent<ItemManager>();
        SceneObject& sight = scene.CreateObject("Site");
        sight.AddComponent<Image>();
        site = &sight.AddComponent<SiteManager>();
        scooter = &PlaceVehicle<Scooter>(scene, Vec3(-3, 0.6f, 6));
        tank = &PlaceVehicle<Tank>(scene, Vec3(4, 0.6f, 6));
        SceneObject& arm = scene.CreateObject("Katana");
        arm.transform().SetParent(&container.transform());
        // Set after the parent, as a world position, so the container's own place does not shift
        // it.
        arm.transform().SetPosition(Vec3(0, 0.2f, 1));
        arm.AddComponent<RigidBody>();
        arm.AddComponent<BoxCollider>(Vec3(0.2f, 0.2f, 1.0f), Vec3::zero());
        katana = &arm.AddComponent<Katana>();
        // Half a second for the components to start and the dropped bodies to settle before a test
        // taps anything.
        Frames(30);
    }
};
}  // namespace

TEST(VehicleRide, TheRideButtonSeatsDizorAndGettingOffPutsHimBackBesideItWithHisArm) {
    RideWorld w;
    w.katana->TapThis();
    // The ride must begin with the arm in hand, or the checks on keeping it and its sight would
    // mean nothing.
    ASSERT_EQ(w.arms->currentArm.get(), w.katana);

    w.scooter->TapThis();
    EXPECT_EQ(w.dizor->currentVehicle.get(), w.scooter);
    EXPECT_TRUE(w.scooter->RidingDizor->activeSelf());
    EXPECT_FALSE(w.dizor->characterController->enabled());
    EXPECT_EQ(w.rig->ChaseTransform.get(), w.scooter->CameraPos.get());
    EXPECT_EQ(w.scooter->rigid->interpolation(), RigidbodyInterpolation::Interpolate);

    w.input->HoldingAccel = true;
    w.Frames(60);
    w.input->HoldingAccel = false;
    const Vec3 seat = w.scooter->transform().position();
    // Measured from where the scooter was placed, so it must have really moved before his staying
    // with it says anything.
    EXPECT_GT(Vec3::Distance(seat, Vec3(-3, 0.6f, 6)), 1.0f) << "Accel drives it";
    EXPECT_LT(Vec3::Distance(w.dizorObject->transform().position(), seat), 0.5f) << "he rides along";

    const Vec3 riding = w.dizorObject->transform().position();
    w.dizor->SetVehicle(nullptr);
    EXPECT_FALSE(w.dizor->currentVehicle);
    // No frame runs between reading the place and getting off, so the lift of 1.5 can be compared
    // exactly, before gravity acts.
    EXPECT_EQ(w.dizorObject->transform().position(), riding + Vec3(0, 1.5f, 0));
    EXPECT_FALSE(w.scooter->RidingDizor->activeSelf());
    EXPECT_TRUE(w.dizor->characterController->enabled());
    EXPECT_EQ(w.rig->ChaseTransform.get(), &w.dizorObject->transform());
    EXPECT_EQ(w.site->CurrentSite, w.katana->UsuallySite);
    EXPECT_EQ(w.arms->currentArm.get(), w.katana) << "he keeps his arm";
}

TEST(VehicleRide, AnArmTakenDuringARideGoesToTheDropPointAndTheTankBringsItsSight) {
    RideWorld w;
    w.tank->TapThis();
    EXPECT_EQ(w.site->CurrentSite, w.tank->VehicleSite);
    w.katana->TapThis();
    EXPECT_FALSE(w.arms->currentArm) << "no arm in his hands while he drives";
    // Checked before another frame runs, while neither the katana nor the tank has moved on.
    EXPECT_LT(Vec3::Distance(w.katana->transform().position(), w.tank->LetGoPos->position()), 1e-3f);

    // Another vehicle's button takes him straight from the tank to the scooter.
    w.scooter->TapThis();
    // He never gets off in between, so the switch itself must hide the tank's rider, or two of him
    // would be seen.
    EXPECT_EQ(w.dizor->currentVehicle.get(), w.scooter);
    EXPECT_FALSE(w.tank->RidingDizor->activeSelf());
    EXPECT_TRUE(w.scooter->RidingDizor->activeSelf());
}

TEST(VehicleRide, TheCameraSwingsAfterTheVehicleAndLooksBackWhileBrakingAndStaysWhenLeftAlone) {
    RideWorld w;
    // The scooter faces east; the rig still looks north.
    w.scooter->transform().SetRotation(Quat::AngleAxis(90.0f, Vec3::up()));
    w.Frames(10);
    w.scooter->TapThis();
    const auto rigHeading = [&] { return w.rig->transform().eulerAngles().y; };
    // The shortest way round: headings of 350 and 10 are 20 apart, not 340.
    const auto offBy = [&](float heading) { return std::fabs(Mathf::DeltaAngle(rigHeading(), heading)); };
    // Without this gap at the start, a rig that never turned could pass the check after the drive.
    ASSERT_GT(offBy(w.scooter->transform().eulerAngles().y), 45.0f) << "the rig starts looking elsewhere";

    w.input->HoldingAccel = true;
    w.Frames(120);
    w.input->HoldingAccel = false;
    // The scooter's heading is read anew after the drive, since it may have turned on the way.
    EXPECT_LT(offBy(w.scooter->transform().eulerAngles().y), 5.0f)
        << "driving, it looks where the scooter goes";

    w.input->HoldingBrake = true;
    w.Frames(150);
    w.input->HoldingBrake = false;
    // Behind is the heading plus 180: a scooter facing 90 puts the rig near 270.
    EXPECT_LT(offBy(w.scooter->transform().eulerAngles().y + 180.0f), 10.0f) << "braking, it looks behind";

    // Taken once the brake is released, so a swing still going on after that would show as a
    // change.
    const float left = rigHeading();
    w.Frames(60);
    EXPECT_NEAR(Mathf::DeltaAngle(rigHeading(), left), 0.0f, 0.01f) << "no pedal, no wheel: it stays";
}
