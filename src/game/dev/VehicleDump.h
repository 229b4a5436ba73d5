#pragma once

#include <nlohmann/json.hpp>

class Scene;

// The vehicles' part of the state dump: what Dizor drives (kind and level, or null), every vehicle
// in the world with its speed and whether he drives it, and the tank shells in flight.
class VehicleDump {
public:
    static void Add(const Scene& scene, nlohmann::ordered_json& root);
};
