/*
 * Checks how ItemManager thins out arms and vehicles once there are more than ItemAmount allows.
 * The setting's level picks the limit, and frames of 1/60 s then remove the surplus one at a time,
 * oldest first, passing over whatever Dizor holds or rides. The tests keep a Ref to everything
 * they create, and such a Ref turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include "game/arms/Katana.h"
#include "game/items/ItemManager.h"
#include "game/player/ArmManager.h"
#include "game/settings/ItemAmount.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "support/PlayerWorld.h"

namespace {
// A small world with the registry, its setting and Dizor's hand. The step in the constructor lets
// these components start before a test uses them.
struct Registry {
    Scene scene;
    FrameLoop loop;
    ItemManager* items = nullptr;
    ItemAmount* amount = nullptr;
    ArmManager* hand = nullptr;
    std::vector<Ref<Arm>> made;
    Registry() {
        SceneObject& obj = scene.CreateObject("Items");
        items = &obj.AddComponent<ItemManager>();
        amount = &obj.AddComponent<ItemAmount>();
        hand = &scene.CreateObject("Dizor").AddComponent<ArmManager>();
        loop.Step(scene, 1.0f / 60.0f);
    }
    void AddArms(int n) {
        for (int i = 0; i < n; ++i)
            made.emplace_back(scene.CreateObject("Katana").AddComponent<Katana>());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, 1.0f / 60.0f);
    }
    int Alive() const {
        int n = 0;
        for (const auto& a : made)
            n += a ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST(ItemAmount, TheLevelsGiveFiveTenAndTwentyAndAFirstRunTen) {
    Registry r;
    EXPECT_EQ(r.amount->MaxItemAmount, 10);
    for (const auto& [level, max] : {std::pair{"Low", 5}, {"High", 20}, {"Middle", 10}}) {
        r.amount->ValueChanged(level);
        EXPECT_EQ(r.amount->MaxItemAmount, max) << level;
    }
}

// Twenty arms fill the "High" limit exactly, and dropping to "Low" then leaves fifteen to remove.
TEST(ItemManager, TheOldestArmGoesTenTimesASecondButNeverTheHeldOne) {
    Registry r;
    r.amount->ValueChanged("High");
    r.AddArms(20);
    r.hand->currentArm = r.made[0];
    r.Frames(30);
    EXPECT_EQ(r.Alive(), 20) << "within the limit nothing goes";
    r.amount->ValueChanged("Low");
    // About one arm per six frames of 1/60 s.
    r.Frames(7);
    EXPECT_EQ(r.Alive(), 19);
    EXPECT_FALSE(r.made[1]) << "the second oldest goes in place of the held one";
    EXPECT_EQ(r.items->arms.front().get(), r.made[0].get()) << "the held arm stays first";
    // Fourteen more have to go, about 84 frames at six each. The rest of the 200 shows that the
    // clearing stops at five.
    r.Frames(200);
    EXPECT_EQ(r.Alive(), 5);
    ASSERT_EQ(r.items->arms.size(), 5u);
    EXPECT_TRUE(r.made[0]);
    for (int i = 16; i < 20; ++i)
        EXPECT_TRUE(r.made[i]) << "the newest stay: " << i;

    // Without an arm in hand the oldest itself goes.
    r.hand->currentArm = nullptr;
    // A sixth arm puts the registry one over its limit again.
    r.AddArms(1);
    r.Frames(8);
    EXPECT_FALSE(r.made[0]);
    EXPECT_EQ(r.items->arms.size(), 5u);
}

TEST(ItemManager, TheVehicleDizorRidesIsSparedLikeTheHeldArm) {
    PlayerWorld w;
    ItemManager& items = w.scene.CreateObject("Items").AddComponent<ItemManager>();
    ItemAmount& amount = w.scene.CreateObject("Setting").AddComponent<ItemAmount>();
    w.Frames(1);
    amount.ValueChanged("Low");
    std::vector<Ref<Vehicle>> made;
    for (int i = 0; i < 7; ++i) {
        Vehicle& v = w.scene.CreateObject("Truck").AddComponent<Vehicle>();
        made.emplace_back(v);
    }
    // Each vehicle joins the registry by itself before its first frame.
    w.dizor->currentVehicle = made[0];
    // Seven vehicles against a limit of five: two removals, so thirty frames are plenty.
    w.Frames(30);
    ASSERT_EQ(items.vehicles.size(), 5u);
    EXPECT_TRUE(made[0]) << "the ridden one stays";
    EXPECT_FALSE(made[1]);
    EXPECT_FALSE(made[2]);
    EXPECT_TRUE(made[3]);
}
