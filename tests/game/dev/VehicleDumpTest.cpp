/*
 * Checks the JSON dump of a scene's vehicles and the placing of vehicles from short text requests.
 * The first test dumps a scene before and after Dizor takes the tank and compares the entries with
 * the live objects. The second queues placements, lets two frames turn them into vehicles, then
 * inspects the scene and the log. The placement list is static and outlives a scene, so that test
 * empties it at both ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/arms/TankAmmo.h"
#include "game/core/Vehicles.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/StateDump.h"
#include "game/items/ItemDefine.h"
#include "game/vehicles/Scooter.h"
#include "game/vehicles/Tank.h"
#include "support/LogCapture.h"
#include "support/PlayerWorld.h"
#include "support/VehicleKit.h"

namespace {
using Json = nlohmann::json;
}  // namespace

TEST(VehicleDump, NamesTheDrivenVehicleListsEveryVehicleAndCountsOnlyTheTanksShells) {
    PlayerWorld w;
    Scooter& scooter = PlaceVehicle<Scooter>(w.scene, Vec3(-3, 0.6f, 6));
    Tank& tank = PlaceVehicle<Tank>(w.scene, Vec3(4, 0.6f, 6));
    w.Frames(2);
    Json j = Json::parse(StateDump::ToJson(w.scene));
    EXPECT_TRUE(j["dizor"]["vehicle"].is_null());
    EXPECT_EQ(j["shells"], 0);

    tank.ApplyLevel(2);
    w.dizor->SetVehicle(&tank);
    w.scene.CreateObject("Rocket").AddComponent<TankAmmo>();
    // Both objects carry the same component and differ in name, so the counts below show that a
    // shell is told by its name: one shell, yet two rockets.
    w.scene.CreateObject(Tank::kShellName).AddComponent<TankAmmo>();
    w.Frames(1);
    j = Json::parse(StateDump::ToJson(w.scene));
    EXPECT_EQ(j["dizor"]["vehicle"], Json({{"kind", "Tank"}, {"level", 2}}));
    ASSERT_EQ(j["vehicles"].size(), 2u);
    for (const Json& v : j["vehicles"]) {
        const bool isTank = v["kind"] == "Tank";
        // The loop relies on no order of entries: each is matched to its live vehicle by kind.
        const Vehicle& real = isTank ? static_cast<Vehicle&>(tank) : scooter;
        EXPECT_EQ(v["id"], real.ThingId);
        EXPECT_EQ(v["level"], isTank ? 2 : 0);
        EXPECT_EQ(v["driven"], isTank);
        EXPECT_NEAR(v["position"][2].get<double>(), real.transform().position().z, 1e-3);
        EXPECT_NEAR(v["speed"].get<double>(), real.Speed(), 1e-3);
    }
    EXPECT_EQ(j["shells"], 1);
    EXPECT_EQ(j["rockets"], 2) << "every projectile counts as a rocket";
}

TEST(VehicleDump, APlacedVehicleStandsAtItsPointAndLevelAndBadNamesAreRefused) {
    Scene scene;
    FrameLoop loop;
    ItemDefine& define = scene.CreateObject("Items").AddComponent<ItemDefine>();
    define.Tank = VehicleKitTemplate<Tank>();
    Vehicles& container = scene.CreateObject("Vehicles").AddComponent<Vehicles>();
    ScriptedStart::Placements().clear();
    // A request is a kind, an optional level after a colon, and a point after the at sign: this
    // one asks for a level 4 tank at x 2, y 0.5, z 4. A level with a trailing letter, such as 11x,
    // is refused.
    ASSERT_EQ(ScriptedStart::AddPlacement("Tank:4@2,0.5,4"), "");
    ASSERT_EQ(ScriptedStart::AddPlacement("Scooter@0,0.5,1"), "");
    EXPECT_NE(ScriptedStart::AddPlacement("Tank:11x@0,0,0"), "");
    EXPECT_NE(ScriptedStart::AddPlacement("Bicycle@0,0,0").find("AirPlane"), std::string::npos)
        << "the refusal lists the vehicles";
    scene.CreateObject("Start").AddComponent<ScriptedStart>();
    LogCapture log;
    loop.Step(scene, 1.0f / 60.0f);
    loop.Step(scene, 1.0f / 60.0f);
    ScriptedStart::Placements().clear();

    const std::vector<Vehicle*> vehicles = scene.FindObjectsOfType<Vehicle>();
    ASSERT_EQ(vehicles.size(), 1u) << "the scooter has no template here";
    const Vehicle& tank = *vehicles[0];
    EXPECT_EQ(tank.itemType, ItemType::Tank);
    EXPECT_EQ(tank.level, 4);
    EXPECT_EQ(tank.VehiclePower, define.GetItemConsiderLevel(ItemType::Tank, 4).VehiclePower);
    EXPECT_EQ(tank.transform().parent(), &container.transform());
    // The tolerance leaves room for small movement during the two frames.
    EXPECT_LT((tank.transform().position() - Vec3(2, 0.5f, 4)).Magnitude(), 0.1f);
    bool warned = false;
    for (const std::string& line : log.lines)
        warned = warned || line.find("Scooter template is not in this build") != std::string::npos;
    EXPECT_TRUE(warned);
}
