/*
 * Waits until every spot has ground below it, then creates all the vehicles in one frame and
 * empties the list, which ends the work.
 */
#include "content/vehicles/VehicleParking.h"

#include "content/vehicles/VehicleTemplate.h"
#include "game/core/Vehicles.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "scene/Engine.h"

void VehicleParking::Update() {
    if (spots.empty()) return;
    if (++frames > patience) {
        Log::Warning("vehicles: no street under the parking spots; the start has no vehicles");
        spots.clear();
        return;
    }
    std::vector<float> heights;
    for (const Spot& spot : spots) {
        RaycastHit hit;
        // The ray covers 40 above the spot to 20 below. One miss leaves before anything is
        // created, so the next frame retries all spots without making duplicates.
        if (!Physics::Raycast(scene(), spot.at + Vec3(0, 40.0f, 0), Vec3::down(), hit, 60.0f)) return;
        heights.push_back(hit.point.y);
    }
    Vehicles* parent = Vehicles::Ins(scene());
    for (size_t i = 0; i < spots.size(); ++i) {
        // A hand's breadth up, so the springs settle it onto the street.
        const Vec3 at(spots[i].at.x, heights[i] + 0.1f, spots[i].at.z);
        scene().Instantiate(VehicleTemplate::Of(spots[i].kind), at, Quat::Euler(0, spots[i].yaw, 0),
                            parent ? &parent->transform() : nullptr);
    }
    spots.clear();
}
