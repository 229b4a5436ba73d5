/*
 * Places real vehicles in a player world and checks what they share: identity, controller settings
 * taken from the level, braking when nobody drives, and removal at a distance. Every test builds
 * its own VehicleWorld, which adds the ItemManager before any vehicle is placed; the tests then
 * read its vehicles list to see which ones are registered. Driving is simulated by handing a
 * vehicle to dizor->SetVehicle, and motion by writing velocities straight to the rigid body.
 */
#include <gtest/gtest.h>

#include "game/core/Vehicles.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/AirPlane.h"
#include "game/vehicles/Scooter.h"
#include "game/vehicles/Tank.h"
#include "game/vehicles/Truck.h"
#include "support/PlayerWorld.h"
#include "support/VehicleKit.h"

namespace {
// Dizor's world with the item registry; vehicles stand on the ground ten units ahead of him.
struct VehicleWorld : PlayerWorld {
    ItemManager* items = nullptr;
    VehicleWorld() { items = &scene.CreateObject("Items").AddComponent<ItemManager>(); }
    template <class T>
    T& Make(const Vec3& at = Vec3(0, 0.6f, 10), bool flies = false) {
        T& v = PlaceVehicle<T>(scene, at, flies);
        // One frame runs before the vehicle is handed back, so tests find it initialised and
        // registered.
        Frames(1);
        return v;
    }
    float Speed(Vehicle& v) { return v.rigid->velocity().Magnitude(); }
};
}  // namespace

TEST(VehicleBase, EachKindTakesItsIdentityAndSizesItsControllerFromTheLevel) {
    VehicleWorld w;
    Scooter& scooter = w.Make<Scooter>(Vec3(-6, 0.6f, 10));
    Truck& truck = w.Make<Truck>(Vec3(0, 0.6f, 10));
    Tank& tank = w.Make<Tank>(Vec3(6, 0.6f, 10));
    AirPlane& plane = w.Make<AirPlane>(Vec3(12, 0.6f, 10), true);
    struct Case {
        Vehicle* v;
        ItemType type;
        UIType ui;
        const char* name;
    } cases[] = {{&scooter, ItemType::Scooter, UIType::Car, "Scooter"},
                 {&truck, ItemType::Truck, UIType::Car, "Truck"},
                 {&tank, ItemType::Tank, UIType::Tank, "Tank"},
                 {&plane, ItemType::AirPlane, UIType::AirPlane, "AirPlane"}};
    ItemDefine define;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.v->Initialized);
        EXPECT_EQ(c.v->thingType, ThingType::Vehicle);
        EXPECT_EQ(c.v->itemType, c.type);
        EXPECT_EQ(c.v->uiType, c.ui);
        EXPECT_EQ(c.v->nameLevel, "0");
        EXPECT_EQ(c.v->VehiclePower, define.GetItemConsiderLevel(c.type, 0).VehiclePower);
        EXPECT_STREQ(Vehicle::KindName(c.type), c.name);
        // Nothing is stored here yet, so the ASSERT below must stop the test on a failed lookup
        // before the value is read.
        ItemType back;
        ASSERT_TRUE(Vehicle::KindFromName(c.name, back));
        EXPECT_EQ(back, c.type);
    }
    // An item that is no vehicle is refused by name and gets an empty string, not null, by type.
    ItemType none;
    EXPECT_FALSE(Vehicle::KindFromName("Handgun", none));
    EXPECT_STREQ(Vehicle::KindName(ItemType::Handgun), "");
    ASSERT_EQ(w.items->vehicles.size(), 4u);

    // Applying a level to a placed vehicle resizes its existing controller; no new vehicle is
    // needed.
    scooter.ApplyLevel(1);
    EXPECT_FLOAT_EQ(scooter.carController->topSpeed(), 80.0f);
    EXPECT_FLOAT_EQ(scooter.carController->fullTorqueOverAllWheels(), 960.0f);
    plane.ApplyLevel(1);
    EXPECT_FLOAT_EQ(plane.airController->maxEnginePower(), 40.0f);
    EXPECT_FALSE(plane.VehicleSite) << "only wheeled vehicles bring a sight";
    tank.ApplyLevel(1);
    EXPECT_FLOAT_EQ(tank.UsePower, 1000.0f);
    ASSERT_TRUE(tank.VehicleSite);
    EXPECT_EQ(tank.VehicleSite->MaxLockOn, 2);
    EXPECT_FLOAT_EQ(tank.VehicleSite->Distance, 150.0f);
}

TEST(VehicleBase, ALeftVehicleBrakesItselfButADrivenOneCoasts) {
    VehicleWorld w;
    Truck& empty = w.Make<Truck>(Vec3(-4, 0.6f, 10));
    Truck& driven = w.Make<Truck>(Vec3(4, 0.6f, 10));
    w.Frames(60);
    w.dizor->SetVehicle(&driven);
    w.Frames(5);
    // Both trucks get the same 8 units per second along their own forward, so the driver is the
    // only difference between them.
    for (Truck* t : {&empty, &driven})
        t->rigid->SetVelocity(t->transform().forward() * 8.0f);
    w.Frames(120);
    EXPECT_LE(w.Speed(empty), Vehicle::kRestSpeed);
    EXPECT_GT(w.Speed(driven), 3.0f) << "nobody brakes a vehicle Dizor drives with the pedals up";
}

TEST(VehicleBase, AnEmptyAeroplaneBrakesWhileFasterThanOneAndIsLeftAloneAtOne) {
    struct Case {
        float speed;
        bool braked;
    } cases[] = {{1.5f, true}, {1.0f, false}};
    // A fresh world for each speed keeps brakes set in one case from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        VehicleWorld w;
        // Gliding high above the ground, where nothing but its own brakes would slow it.
        AirPlane& plane = w.Make<AirPlane>(Vec3(0, 50, 10), true);
        plane.rigid->SetUseGravity(false);
        plane.rigid->SetVelocity(Vec3(0, 0, c.speed));
        plane.rigid->SetAngularVelocity(Vec3::zero());
        // Tick is called directly, so no physics step can change the speed between setting it and
        // the brake decision. The limit is strict: exactly 1.0 does not brake.
        plane.Tick();
        EXPECT_EQ(plane.airController->airBrakes(), c.braked);
    }
}

TEST(VehicleBase, AVehiclePast100GoesAtTheOncePerSecondCheckUnlessDizorDrivesIt) {
    VehicleWorld w;
    Scooter& far = w.Make<Scooter>(Vec3(-4, 0.6f, 10));
    Scooter& near = w.Make<Scooter>(Vec3(0, 0.6f, 10));
    Scooter& driven = w.Make<Scooter>(Vec3(4, 0.6f, 10));
    // These handles turn false once their vehicle is destroyed, whereas the plain references above
    // must not be used after that.
    const Ref<Vehicle> farRef(far), nearRef(near), drivenRef(driven);
    w.dizor->SetVehicle(&driven);
    far.DistanceWIthDizor = 100.1f;
    near.DistanceWIthDizor = 100.0f;
    for (int i = 0; i < 130; ++i) {
        // Written again before each frame, so whichever frame holds the check sees a distance far
        // past the limit.
        driven.DistanceWIthDizor = 5000.0f;
        w.Frames(1);
    }
    EXPECT_FALSE(farRef);
    EXPECT_TRUE(nearRef) << "100 itself is within reach";
    EXPECT_TRUE(drivenRef);
    // The removed scooter must also leave the manager's list, which keeps only the near and the
    // driven one.
    ASSERT_EQ(w.items->vehicles.size(), 2u);
}
