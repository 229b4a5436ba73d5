/*
 * Puts Dizor at three spots, taps the shop card of each vehicle kind there and checks where the
 * vehicle comes down. The new vehicle is found by comparing the scene's vehicles before and after
 * the tap, then measured twice: at once, and again after it has had time to settle. Both
 * measurements use the ground distance from Dizor to its solid boxes, so height plays no part.
 * Each round removes its vehicle before the next begins, since all rounds share one running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/CityContent.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemPanel.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDrop.h"
#include "game/vehicles/VehicleFooting.h"
#include "physics/BoxCollider.h"
#include "support/QuietMain.h"

// The shop's card of a bought vehicle drops one beside Dizor: every kind, on the open street and
// with a building right in front of him, comes down clear of him and of the building and stays.
namespace {
// How far Dizor's upright axis is from the vehicle's nearest solid box, across the ground.
float Clearance(const Vehicle& v, const Vec3& dizor) {
    // This huge start value is also the result when the vehicle has no solid box at all, which
    // then counts as far away.
    float nearest = 1e9f;
    // Working in the vehicle's own space keeps the boxes aligned with the axes whichever way the
    // vehicle is turned.
    const Vec3 local = v.transform().InverseTransformPoint(dizor);
    for (const BoxCollider* b : v.sceneObject().GetComponents<BoxCollider>()) {
        if (b->isTrigger()) continue;
        const Vec3 lo = b->center() - b->size() * 0.5f, hi = b->center() + b->size() * 0.5f;
        // The gap is zero while the point lies within the box's extent on this axis. For a box
        // from -1 to 1, a local x of 3 gives 2 and a local x of 0.5 gives 0.
        const float dx = std::max({lo.x - local.x, 0.0f, local.x - hi.x});
        const float dz = std::max({lo.z - local.z, 0.0f, local.z - hi.z});
        nearest = std::min(nearest, std::hypot(dx, dz));
    }
    return nearest;
}

// A point on the ground just in front of a building's west face, with open ground behind it.
Vec3 BeforeAWall(const CityPlan& plan) {
    const int mid = plan.BlocksPerSide() / 2;
    // The search square grows from the middle block outwards, so a building near the start is
    // found first. Inner blocks are looked at again on wider passes, which changes nothing.
    for (int r = 0; r < 4; ++r)
        for (int bz = mid - r; bz <= mid + r; ++bz)
            for (int bx = mid - r; bx <= mid + r; ++bx)
                for (const PlanBuilding& b : plan.Block(bx, bz).buildings)
                    if (b.z1 - b.z0 > 8.0f)
                        return Vec3(b.x0 - 1.2f, CityPlan::kCurbHeight, 0.5f * (b.z0 + b.z1));
    // The zero vector means that no building was found; the test stops on it before using the
    // point.
    return Vec3::zero();
}
}  // namespace

TEST(VehicleDrop, ABoughtVehicleComesDownClearOfDizorAndOfTheBuildingBeforeHim) {
    QuietMain game;
    game.Frames(30);
    Scene& scene = *game.scene;
    DizorController* dizor = DizorController::Ins(scene);
    const CityContent* city = scene.FindSingle<CityContent>();
    ASSERT_TRUE(dizor && city);
    const Vec3 wall = BeforeAWall(city->plan());
    ASSERT_NE(wall, Vec3::zero()) << "no building near the start";
    const struct {
        const char* where;
        Vec3 at;
        float yaw;
    } spots[] = {{"on the street at the start", Vec3(0, 0, 0), 0.0f},
                 {"facing a building's wall", wall, 90.0f},
                 {"with the wall at his back", wall, 270.0f}};
    for (const auto& spot : spots)
        for (ItemType kind : {ItemType::Scooter, ItemType::Truck, ItemType::Tank, ItemType::AirPlane}) {
            SCOPED_TRACE(std::string(Vehicle::KindName(kind)) + " " + spot.where);
            dizor->transform().SetPositionAndRotation(spot.at, Quat::Euler(0, spot.yaw, 0));
            game.Frames(20);
            // Read after the frames have run, because Dizor may have moved from the spot he was
            // set on.
            const Vec3 feet = dizor->transform().position();
            ItemPanel* card = nullptr;
            for (ItemPanel* p : scene.FindObjectsOfType<ItemPanel>(true))
                if (p->itemType == kind) card = p;
            ASSERT_NE(card, nullptr);
            card->item.Level = 1;
            // Must be taken before the tap: the dropped vehicle is the one that is missing from
            // this list.
            const std::vector<Vehicle*> standing = scene.FindObjectsOfType<Vehicle>();
            card->TapPanel();
            Vehicle* fresh = nullptr;
            for (Vehicle* v : scene.FindObjectsOfType<Vehicle>())
                if (std::find(standing.begin(), standing.end(), v) == standing.end()) fresh = v;
            ASSERT_NE(fresh, nullptr) << "nothing dropped";
            // The game may take the vehicle away during the coming frames, so it is held by a
            // reference that can be tested afterwards instead of the bare pointer.
            const Ref<Vehicle> dropped(*fresh);
            EXPECT_GT(Clearance(*fresh, feet), VehicleDrop::kDizorRadius) << "it comes down on Dizor";
            game.Frames(150);
            ASSERT_TRUE(dropped) << "taken away: it was put inside something";
            EXPECT_EQ(dropped->itemType, kind);
            EXPECT_GT(Clearance(*dropped, dizor->transform().position()), VehicleDrop::kDizorRadius)
                << "it came to rest on Dizor";
            EXPECT_EQ(VehicleFooting::InsideOf(*dropped), "");
            if (ItemManager* items = ItemManager::Ins(scene)) items->RemoveVehicle(*dropped);
            Destroy(dropped->sceneObject());
            game.Frames(1);
        }
}
