#pragma once

#include <vector>

#include "game/items/ItemType.h"
#include "math/Vec3.h"
#include "scene/Component.h"

// Parks one vehicle of every kind on the streets round the start, ready to ride: the scooter and
// the tank in sight ahead of Dizor, the truck on the cross street to his right, the aeroplane
// behind him facing down the long street for its take-off run. Each has clear street ahead. The city's
// colliders come in over the first frames, so every vehicle waits until there is street under its spot.
class VehicleParking : public Component {
public:
    struct Spot {
        ItemType kind;
        Vec3 at;    // on the street; the height is found
        float yaw;  // degrees, 0 faces +z
    };
    std::vector<Spot> spots{{ItemType::Scooter, Vec3(2.5f, 0, 5.0f), 0.0f},
                            {ItemType::Tank, Vec3(-3.0f, 0, 10.0f), 0.0f},
                            {ItemType::Truck, Vec3(10.0f, 0, -3.0f), 90.0f},
                            {ItemType::AirPlane, Vec3(0.0f, 0, -26.0f), 180.0f}};
    // Give up on what is still unparked after this many frames (a scene with no streets).
    int patience = 240;

    void Update() override;

private:
    int frames = 0;
};
