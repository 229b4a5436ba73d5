#include <gtest/gtest.h>

#include <cmath>

#include "game/core/GameLayers.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/Truck.h"
#include "game/vehicles/VehicleDrop.h"
#include "support/PlayerWorld.h"
#include "support/VehicleKit.h"

// Getting off leaves Dizor standing on the street beside the truck, not on its roof: at its left,
// or at its right where a wall stands at its left, and never inside the wall.
TEST(GetOff, DizorStepsDownBesideTheVehicleOnTheSideWithoutAWall) {
    const struct {
        const char* where;
        bool wallAtLeft;
        float side;  // the side of the truck he ends on: -1 its left, +1 its right
    } cases[] = {{"open street", false, -1.0f}, {"a wall at its left", true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PlayerWorld w;
        w.scene.CreateObject("Items").AddComponent<ItemManager>();
        Truck& truck = PlaceVehicle<Truck>(w.scene, Vec3(0, 0.6f, 8));
        if (c.wallAtLeft) {
            SceneObject& wall = w.scene.CreateObject("Wall");
            wall.layer = GameLayers::Wall;
            wall.transform().SetPosition(Vec3(-2.6f, 2.0f, 8));
            wall.AddComponent<BoxCollider>(Vec3(1.0f, 4.0f, 20.0f));
        }
        w.Frames(30);
        w.dizor->SetVehicle(&truck);
        w.Frames(30);
        w.dizor->SetVehicle(nullptr);
        // Raised where he sat: over the truck's body.
        EXPECT_TRUE(VehicleDrop::Over(truck, w.dizorObject->transform().position()));
        w.Frames(60);
        const Vec3 p = w.dizorObject->transform().position();
        const Vec3 local = truck.transform().InverseTransformPoint(p);
        EXPECT_FALSE(VehicleDrop::Over(truck, p)) << "still on the truck at " << local.x << "," << local.z;
        EXPECT_GT(local.x * c.side, 0.0f) << "on the wrong side";
        EXPECT_LT(std::fabs(local.x), 0.8f + VehicleDrop::kDizorRadius + VehicleDrop::kGap + 0.2f)
            << "not beside it";
        EXPECT_NEAR(p.y, 0.0f, 0.1f) << "not standing on the street";
        EXPECT_FALSE(w.dizor->currentVehicle);
    }
}
