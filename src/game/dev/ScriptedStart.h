#pragma once

#include <string>
#include <vector>

#include "game/items/ItemType.h"
#include "scene/Engine.h"

// What a scripted run asks of the main scene when it starts: templates put at given points, and
// whether the spawner runs. Set from the command line before the scene loads.
class ScriptedStart : public Component {
public:
    struct Placement {
        std::string name;
        // 1 and up for an enemy, 0 and up for an arm or a vehicle.
        int level = 1;
        Vec3 at;
    };

    static constexpr int kMaxLevel = 100;

    static std::vector<Placement>& Placements();
    static bool& SpawnOn();
    // Takes "NAME[:LEVEL]@X,Y,Z"; an empty string when taken, else why not.
    static std::string AddPlacement(const std::string& value);
    // Takes "on" or "off".
    static std::string SetSpawn(const std::string& value);
    // The names a placement may use.
    static std::string KnownNames();

    void Start() override;

private:
    void Place(const Placement& placement);
    void PlaceArm(ItemType type, const Placement& placement);
    void PlaceVehicle(ItemType type, const Placement& placement);
};
