#pragma once

#include <optional>

#include "math/Vec3.h"

class Scene;
class Vehicle;

// What the sea does to a vehicle that leaves the land. Nothing floats: in the water a vehicle
// loses its way and sinks, its driver wades back to the last dry ground it stood on or flew over,
// and once it is well under the surface the sea keeps it (it leaves the world). Without a sea in
// the scene nothing of this happens.
class VehicleSea {
public:
    // Of its speed, the share a vehicle in the water loses each second: it sinks at about a
    // quarter of the speed it would fall at.
    static constexpr float kWaterDrag = 4.0f;
    // This far under the surface it is gone.
    static constexpr float kSunkDepth = 4.0f;
    // While driven, the ground under it is looked at this often.
    static constexpr float kShoreInterval = 0.25f;
    // Dizor comes ashore this high over the dry ground, and eases down onto it.
    static constexpr float kAshoreLift = 0.3f;

    // The height of the sea's surface (the world's sea objects), if the scene has a sea.
    static std::optional<float> SurfaceHeight(Scene& scene);

    // Whether nothing but the sea is under a point (in a scene with a sea).
    static bool OverOpenSea(Scene& scene, const Vec3& point);

    // One frame of a vehicle. Returns true when the sea has kept it: it is out of the item
    // registry and destroyed.
    static bool Step(Vehicle& vehicle, float dt);

private:
    static void NoteShore(Vehicle& vehicle, float surface);
};
