/*
 * Puts each vehicle kind down at chosen points of the city plan and checks whether it stays. The
 * points are worked out from a downtown block and a park block near the start, so they follow the
 * plan's own measures. After three seconds' worth of frames a vehicle must either stand still at
 * street height or, inside a building, be gone. A second test asks for such a placement through
 * the game's start text instead of instantiating a template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/city/CityContent.h"
#include "content/vehicles/VehicleShape.h"
#include "content/vehicles/VehicleTemplate.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/Vehicle.h"
#include "support/QuietMain.h"

// Vehicles put down anywhere in the city: each kind at the awkward points of a real block
// either comes to rest on what is under it or, put inside a building, is refused.
namespace {
struct Spot {
    const char* where;
    Vec3 at;
    // True when the vehicle must be gone after settling, false when it must stand there at rest.
    bool refused;
};

// The margin widens each building's footprint on all four sides. A building from x 10 to 20 with a
// margin of 4 covers every x between 6 and 24, the ends not included.
bool InBuilding(const BlockPlan& b, float x, float z, float margin) {
    for (const PlanBuilding& h : b.buildings)
        if (x > h.x0 - margin && x < h.x1 + margin && z > h.z0 - margin && z < h.z1 + margin) return true;
    return false;
}

// The nearest block round the start of `kind` that has the spots the cases need.
std::optional<BlockPlan> BlockOf(const CityPlan& plan, BlockKind kind, bool withBuilding) {
    // Searches in growing squares round the middle block, so a match closer to the start wins. The
    // block is returned as a copy.
    const int mid = plan.BlocksPerSide() / 2;
    for (int r = 0; r < 4; ++r)
        for (int bz = mid - r; bz <= mid + r; ++bz)
            for (int bx = mid - r; bx <= mid + r; ++bx) {
                const BlockPlan& b = plan.Block(bx, bz);
                if (b.kind == kind && (!withBuilding || !b.buildings.empty())) return b;
            }
    return std::nullopt;
}
}  // namespace

TEST(VehicleFooting, EachKindRestsOnTheParkPavementKerbAndSunkInTheRoadButIsRefusedInsideABuilding) {
    QuietMain game;
    game.Frames(2);
    Scene& scene = *game.scene;
    const CityContent* city = scene.FindSingle<CityContent>();
    ASSERT_NE(city, nullptr);
    const CityPlan& plan = city->plan();
    // Half a cell leads from a block's centre to the middle of the road beside it, which is why
    // the road's half width is added back to reach the kerb.
    const float half = plan.layout().CellSize(2) * 0.5f;
    const std::optional<BlockPlan> town = BlockOf(plan, BlockKind::Downtown, true);
    const std::optional<BlockPlan> park = BlockOf(plan, BlockKind::Park, false);
    ASSERT_TRUE(town && park);
    const Vec3 c = town->center;
    // Refers into the copy held by town, which therefore has to outlive it. Asking for a block
    // with buildings is what makes front() valid here.
    const PlanBuilding& tower = town->buildings.front();
    // The pavement and kerb spots on the block's west side, at a z no building comes near.
    float z = c.z;
    // Moves along the pavement one unit at a time until no building is within 4 units, and gives
    // up at the end of the cell.
    while (InBuilding(*town, c.x - half + CityPlan::kRoadHalfWidth + 2.0f, z, 4.0f) && z < c.z + half)
        z += 1.0f;
    const float roadEdge = c.x - half + CityPlan::kRoadHalfWidth;
    const Spot spots[] = {
        {"park", park->center + Vec3(3.0f, 0.3f, 3.0f), false},
        {"pavement", Vec3(roadEdge + CityPlan::kPavementWidth * 0.5f, 0.4f, z), false},
        {"kerb edge", Vec3(roadEdge, 0.2f, z), false},
        {"sunk in the road", Vec3(c.x - half, -0.6f, z), false},
        {"inside a building", tower.Center() + Vec3(0, 0.5f, 0), true},
    };
    ItemManager* items = ItemManager::Ins(scene);
    ASSERT_NE(items, nullptr);
    for (ItemType kind : VehicleKinds)
        for (const Spot& s : spots) {
            SCOPED_TRACE(std::string(Vehicle::KindName(kind)) + " " + s.where);
            SceneObject& obj = scene.Instantiate(VehicleTemplate::Of(kind), s.at, Quat::Euler(0, 90, 0));
            const Ref<Vehicle> v(*obj.GetComponent<Vehicle>());
            game.Frames(180);
            if (s.refused) {
                EXPECT_FALSE(v) << "a vehicle inside a building stays in the world";
                for (const Ref<Vehicle>& kept : items->vehicles)
                    EXPECT_NE(kept.get(), v.get());
                continue;
            }
            ASSERT_TRUE(v) << "taken away though nothing solid holds it";
            const Vec3 p = v->transform().position();
            // For the spot sunk at -0.6 this bound is only -1.4, so there the next check is the
            // stricter one: the vehicle has to come up to above -0.2.
            EXPECT_GT(p.y, s.at.y - 0.8f) << "sank";
            EXPECT_GT(p.y, -0.2f) << "below the street";
            EXPECT_LT(p.y, 0.5f) << "not standing on anything";
            EXPECT_LT(v->Speed(), 0.5f) << "still falling or sliding";
            Destroy(v->sceneObject());
            // Asked after Destroy, so the manager is told only if the reference still yields the
            // vehicle.
            if (Vehicle* gone = v.get()) items->RemoveVehicle(*gone);
            game.Frames(1);
        }
}

TEST(VehicleFooting, APlacementInsideABuildingIsRefusedRatherThanSinkingThroughTheStreet) {
    // The text asks for one more truck at (-18, 0.5, 40). Had it been accepted, the count at the
    // end would be two.
    QuietMain game("Truck@-18,0.5,40");
    game.Frames(120);
    for (Vehicle* v : game.scene->FindObjectsOfType<Vehicle>())
        EXPECT_GT(v->transform().position().y, -0.3f) << Vehicle::KindName(v->itemType) << " sank";
    int trucks = 0;
    for (Vehicle* v : game.scene->FindObjectsOfType<Vehicle>())
        trucks += v->itemType == ItemType::Truck;
    EXPECT_EQ(trucks, 1) << "only the truck parked at the start";
}
