/*
 * Sends vehicles off the edge of the land and follows them frame by frame until the sea removes
 * them, then checks where Dizor stands. SeaWorld adds the item manager and a sea object that World
 * is told about through WaterBasic. The first test covers a driven truck, an empty truck and a
 * gliding aeroplane; the second lets the pilot go while still high over the water. Vehicles are
 * watched through a Ref, because they are destroyed during the loop.
 */
#include <gtest/gtest.h>

#include "game/core/World.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/AirPlane.h"
#include "game/vehicles/Truck.h"
#include "game/vehicles/VehicleSea.h"
#include "support/PlayerWorld.h"
#include "support/VehicleKit.h"

// Land that ends at z = 200 in a sea whose surface is one unit below it: vehicles that leave the
// land sink, and the sea keeps them; their driver is put back on the last dry ground.
namespace {
struct SeaWorld : PlayerWorld {
    ItemManager* items = nullptr;
    static constexpr float kSurface = -1.0f;
    SeaWorld() {
        items = &scene.CreateObject("Items").AddComponent<ItemManager>();
        World* world = World::Ins(scene);
        SceneObject& sea = scene.CreateObject("Sea");
        sea.transform().SetPosition(Vec3(0, kSurface, 0));
        // The sea object carries no collider here; it is known to the world by this reference, and
        // its height is the surface.
        world->WaterBasic = Ref<SceneObject>(sea);
    }
};
}  // namespace

TEST(VehicleSea, AVehicleOffTheLandSinksAndIsKeptAndItsDriverIsPutBackAshore) {
    // The start points are close to the edge at z = 200: at 12 units per second the truck from 194
    // gets there in about half a second.
    const struct {
        const char* what;
        bool flies;
        bool driven;
        Vec3 at;
        Vec3 velocity;
    } cases[] = {
        {"a driven truck off the end of the land", false, true, Vec3(0, 0.6f, 194), Vec3(0, 0, 12)},
        {"an empty truck rolled off", false, false, Vec3(0, 0.6f, 197), Vec3(0, 0, 12)},
        {"a driven aeroplane gliding down into the sea", true, true, Vec3(0, 3, 190), Vec3(0, -1, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeaWorld w;
        Vehicle& v = c.flies ? static_cast<Vehicle&>(PlaceVehicle<AirPlane>(w.scene, c.at, true))
                             : static_cast<Vehicle&>(PlaceVehicle<Truck>(w.scene, c.at));
        const Ref<Vehicle> ref(v);
        w.Frames(2);
        if (c.driven) w.dizor->SetVehicle(&v);
        // With gravity the aeroplane sinks into the sea instead of gliding on above it.
        if (c.flies) v.rigid->SetUseGravity(true);
        v.rigid->SetVelocity(c.velocity);
        if (c.driven && !c.flies) w.input->HoldingAccel = true;
        bool wet = false, sank = false;
        int wetFrames = 0;
        float lowest = 1e9f;
        // At most 480 frames; the loop ends sooner once the vehicle is gone.
        for (int i = 0; i < 60 * 8 && ref; ++i) {
            w.Frames(1);
            // The frame just run may have destroyed the vehicle, so the handle is tested again
            // before it is read.
            if (!ref) break;
            const float y = ref->transform().position().y;
            wet = wet || y < SeaWorld::kSurface;
            lowest = std::min(lowest, y);
            if (wet) {
                // Dizor must be out from the first frame below the surface, well before the
                // vehicle has sunk.
                EXPECT_EQ(w.dizor->currentVehicle.get(), nullptr) << "still driving in the sea";
                // A second in, it sinks slowly, not at a falling body's speed.
                if (++wetFrames > 60) {
                    EXPECT_LT(ref->rigid->velocity().Magnitude(), 3.0f);
                }
            }
            // Half a unit short of the full depth counts as sunk, since the vehicle may be removed
            // before a frame shows it at the very bottom.
            sank = sank || y < SeaWorld::kSurface - VehicleSea::kSunkDepth + 0.5f;
        }
        EXPECT_TRUE(wet) << "never reached the sea";
        EXPECT_TRUE(sank) << "it floats at " << lowest;
        EXPECT_FALSE(ref) << "the sea did not keep it: it falls on for ever";
        EXPECT_TRUE(w.items->vehicles.empty());
        // Released first, so held input cannot move Dizor while he settles for the next 60 frames.
        w.input->HoldingAccel = false;
        w.Frames(60);
        const Vec3 p = w.dizor->transform().position();
        if (c.driven) {
            // The driven truck started at 194, so its driver must stand between 193 and 200: near
            // the edge but on land.
            EXPECT_GT(p.z, c.at.z - 1.0f) << "put back somewhere else";
            EXPECT_LT(p.z, 200.0f) << "left in the sea";
        } else {
            // Dizor never boarded the empty truck, so he must still be near his starting place at
            // the origin.
            EXPECT_LT(p.z, 1.0f) << "the empty truck carried Dizor off";
        }
        EXPECT_NEAR(p.y, 0.0f, 0.1f) << "not standing on the land";
    }
}

TEST(VehicleSea, APilotLettingGoOverTheOpenSeaComesDownOnTheLastLandHeFlewOver) {
    SeaWorld w;
    AirPlane& plane = PlaceVehicle<AirPlane>(w.scene, Vec3(0, 30, 150), true);
    w.Frames(2);
    w.dizor->SetVehicle(&plane);
    plane.rigid->SetUseGravity(false);
    for (int i = 0; i < 60 * 3; ++i) {
        // Set anew each frame so that drag and lift cannot bend the path: three seconds at 25
        // units per second lead from z = 150 to about 225.
        plane.rigid->SetVelocity(Vec3(0, 0, 25));
        w.Frames(1);
    }
    ASSERT_GT(plane.transform().position().z, 210.0f) << "not out over the sea yet";
    ASSERT_GT(plane.transform().position().y, 20.0f);
    // Leaves the aeroplane in mid-air, beyond the land and more than 20 units up.
    w.dizor->SetVehicle(nullptr);
    w.Frames(120);
    const Vec3 p = w.dizor->transform().position();
    EXPECT_LT(p.z, 200.0f) << "left hanging over the sea at " << p.y;
    // Beyond the point where the flight began, so the place must have been updated on the way.
    EXPECT_GT(p.z, 150.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.1f) << "not standing on the land";
}
