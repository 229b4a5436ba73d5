/*
 * Adds to a dump already under way: a "vehicle" entry inside the existing "dizor" object, then the
 * "vehicles" list and the "shells" count at the root. The vehicle Dizor drives is looked up once,
 * and its pointer serves both his entry and the "driven" flag in the list.
 */
#include "game/dev/VehicleDump.h"

#include <cstdio>
#include <cstdlib>

#include "game/arms/TankAmmo.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Tank.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"

namespace {
using Json = nlohmann::ordered_json;

// Six significant digits, so the same state gives the same bytes as the rest of the dump.
Json Rounded(double v) {
    char buf[32];
    // For example 1234.5678 prints as 1234.57, and that text is read back as the number stored.
    std::snprintf(buf, sizeof(buf), "%.6g", v);
    return std::strtod(buf, nullptr);
}

Json Point(const Vec3& v) {
    return Json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}
}  // namespace

void VehicleDump::Add(const Scene& scene, Json& root) {
    const DizorController* dizor = scene.FindObjectOfType<DizorController>();
    const Vehicle* driven = dizor ? dizor->currentVehicle.get() : nullptr;
    // Dizor's own part must be in root before this runs; if it is missing or null, no "vehicle"
    // key is made.
    if (root.contains("dizor") && root["dizor"].is_object()) {
        Json held = nullptr;
        if (driven) {
            held = Json::object();
            held["kind"] = std::string(Vehicle::KindName(driven->itemType));
            held["level"] = driven->level;
        }
        root["dizor"]["vehicle"] = std::move(held);
    }
    Json list = Json::array();
    for (const Vehicle* v : scene.FindObjectsOfType<Vehicle>()) {
        Json o;
        o["id"] = v->ThingId;
        o["kind"] = std::string(Vehicle::KindName(v->itemType));
        o["level"] = v->level;
        o["position"] = Point(v->transform().position());
        o["speed"] = Rounded(v->Speed());
        o["driven"] = v == driven;
        list.push_back(std::move(o));
    }
    root["vehicles"] = std::move(list);
    // Each comparison adds 0 or 1, so TankAmmo on objects with another name is not counted.
    size_t shells = 0;
    for (const TankAmmo* ammo : scene.FindObjectsOfType<TankAmmo>())
        shells += ammo->sceneObject().name == Tank::kShellName;
    root["shells"] = shells;
}
