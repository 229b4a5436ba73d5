#include <gtest/gtest.h>

#include "game/arms/Arm.h"
#include "support/PlayerWorld.h"
#include "game/vehicles/Vehicle.h"

namespace {
struct CountingArm : Arm {
    int fires = 0, holdingFires = 0;
    // Counts releases as well as presses, since the argument is ignored.
    void InputFire(bool) override { ++fires; }
    void HoldingFire() override { ++holdingFires; }
};

struct CountingVehicle : Vehicle {
    int holdingFires = 0;
    void HoldingFire() override { ++holdingFires; }
};

// Dizor holding an arm and sitting in a vehicle, without the vehicle's own physics.
struct Driving : PlayerWorld {
    CountingArm* arm = nullptr;
    CountingVehicle* vehicle = nullptr;
    Driving() {
        arm = &scene.CreateObject("Gun").AddComponent<CountingArm>();
        arms->currentArm = Ref<Arm>(*arm);
        vehicle = &scene.CreateObject("Truck").AddComponent<CountingVehicle>();
        dizor->currentVehicle = Ref<Vehicle>(*vehicle);
    }
};
}  // namespace

TEST(Steering, ReleasedAtFullLockItEasesBackTowardTheMiddle) {
    Driving w;
    w.input->HandlingValue = 1.0f;
    w.Frames(1);
    // The value moves by 2/60 a frame, from 1 to about 0.9667, which is also within 0.004 of 0.97.
    EXPECT_NEAR(w.input->HandlingValue, 1.0f - 2.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(w.input->HandlingValue, 0.97f, 0.004f);
    const float after1 = w.input->HandlingValue;
    w.Frames(1);
    EXPECT_LT(w.input->HandlingValue, after1);
    EXPECT_GT(w.input->HandlingValue, 0.0f);
}

TEST(Steering, OneButtonReachesFullLockInHalfASecondAndBothHoldTheValue) {
    Driving w;
    w.input->InputHandlingRight(true);
    // 30 frames of 2/60 make exactly the full 1.
    w.Frames(30);
    EXPECT_FLOAT_EQ(w.input->HandlingValue, 1.0f);
    w.input->InputHandlingLeft(true);
    w.Frames(10);
    // Easing back would have left about 0.67 after these 10 frames.
    EXPECT_FLOAT_EQ(w.input->HandlingValue, 1.0f);
}

TEST(Steering, OnFootTheValueIsLeftAlone) {
    Driving w;
    w.dizor->currentVehicle = Ref<Vehicle>();
    w.input->HandlingValue = 0.6f;
    w.input->InputHandlingLeft(true);
    w.Frames(5);
    EXPECT_FLOAT_EQ(w.input->HandlingValue, 0.6f);
}

TEST(FireWhileDriving, GoesToTheVehicleEveryFrameAndNeverToTheArm) {
    Driving w;
    w.input->InputFire(true);
    EXPECT_TRUE(w.input->HoldingFire);
    w.Frames(5);
    EXPECT_EQ(w.arm->fires, 0);
    EXPECT_EQ(w.arm->holdingFires, 0);
    EXPECT_EQ(w.vehicle->holdingFires, 5);
    // On foot the same press reaches the arm.
    w.input->InputFire(false);
    // The release above comes first, while the vehicle still takes the input. On foot it could
    // reach the arm and be counted in fires.
    w.dizor->currentVehicle = Ref<Vehicle>();
    w.input->InputFire(true);
    w.Frames(2);
    EXPECT_EQ(w.arm->fires, 1);
    EXPECT_EQ(w.arm->holdingFires, 2);
}
